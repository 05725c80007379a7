#!/bin/sh
# Builds everything and runs the whole test suite without a display: the tests of the release
# build, the core and legewort-cli built without Qt, the same tests built with AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run of every fuzzer. With --quick only the first.
set -eu
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
[ "${1:-}" = "--quick" ] && exit 0

echo "== without Qt"
cmake --preset nogui >/dev/null
cmake --build build-nogui --parallel "$(nproc)"
if ldd build-nogui/bin/legewort-cli | grep -qi qt; then
    echo "legewort-cli of the build without Qt links Qt"
    exit 1
fi
ctest --test-dir build-nogui --output-on-failure --parallel "$(nproc)"

echo "== sanitizers"
cmake --preset sanitize >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"

echo "== fuzzing"
scripts/fuzz.sh "${LEGEWORT_FUZZ_SECONDS:-30}"
