#!/bin/sh
# Configures and builds everything into build/; the programs land in build/bin/.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build --parallel "$(nproc)"
