#!/bin/sh
# Builds everything and starts the program on the word list in build/bin/Data.
set -eu
cd "$(dirname "$0")/.."
# Liberation Sans has the metrics of Arial, the typeface the window was laid out for.
scripts/install-deps.sh fonts-liberation
scripts/build.sh
exec build/bin/legewort-check "$@"
