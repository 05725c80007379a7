#!/bin/sh
# Builds everything and starts the program on the word list in build/bin/Data.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -x build/bin/legewort-check ]; then
    exec build/bin/legewort-check "$@"
fi
echo "Built the word list library, its tests and benchmark into build/bin/;"
echo "the window program legewort-check does not exist yet."
