#!/bin/sh
# Builds the libFuzzer targets with clang (preset "fuzz") and runs each for a bounded time,
# starting from its checked-in seed corpus (copied, so the seeds stay as they are). A finding
# stops the script with the crashing input in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target fuzzers --parallel "$(nproc)"
mkdir -p build-fuzz/findings
# The corpus copy and every temporary folder a target makes (TMPDIR) go with this folder, even
# when a target stops at a fault.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in fuzz_field_reader fuzz_lookup fuzz_remove fuzz_settings fuzz_feed fuzz_kept_game fuzz_board \
        fuzz_rack fuzz_pattern fuzz_cache fuzz_table_gcg; do
    corpus=$work/$target/corpus
    mkdir -p "$corpus" "$work/$target/tmp"
    cp tests/fuzz/corpus/$target/* "$corpus/"
    log=build-fuzz/findings/$target.log
    if ! TMPDIR=$work/$target/tmp build-fuzz/bin/$target "$corpus" -max_total_time="$seconds" \
            -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$target- -max_len=4096 \
            >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "$target: FOUND A FAULT (input in build-fuzz/findings/)"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs executions in ${seconds} s, no fault"
    rm -rf "${work:?}/$target"
done
