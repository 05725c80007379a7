#!/bin/sh
# legewort-cli as a whole process beside standard tools, measured side by side in one run:
#   import of a generated list of 2,000,000 words   against  sort -u of the same file
#   check WORD                                       against  grep -Fxq of the encoded word in
#                                                              the same letter file
# Usage: bench/bench_cli.sh [build/bin/legewort-cli]
set -eu
cli=${1:-"$(dirname "$0")/../build/bin/legewort-cli"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }
# Nanoseconds per run of the command, timed over $runs runs in a row (median of three such rounds
# for the short commands, so one slow round does not decide).
per_run() {
    runs=$1; shift
    for round in 1 2 3; do
        start=$(now)
        i=0
        while [ "$i" -lt "$runs" ]; do
            "$@" >/dev/null 2>&1 || true
            i=$((i + 1))
        done
        end=$(now)
        echo $(((end - start) / runs))
    done | sort -n | sed -n 2p
}
ratio() { awk -v a="$2" -v b="$3" -v name="$1" 'BEGIN { printf "ratio %s %.2f\n", name, a / b }'; }

# Random lower-case words of 4 to 12 letters, one in ten with an umlaut, UTF-8.
awk 'BEGIN {
    srand(42); split("a b c d e f g h i j k l m n o p q r s t u v w x y z ä ö ü", l, " ")
    for (n = 0; n < 2000000; n++) {
        len = 4 + int(rand() * 9); w = ""
        for (i = 0; i < len; i++) w = w l[1 + int(rand() * (rand() < 0.9 ? 26 : 29))]
        print w
    }
}' > "$work/list.txt"
echo "word list: $(wc -l < "$work/list.txt") lines, $(wc -c < "$work/list.txt") bytes"

sort_ns=$(per_run 1 sort -u "$work/list.txt" -o "$work/sorted.txt")
import_ns=$(per_run 1 "$cli" --data "$work/Data" import "$work/list.txt" --replace)
echo "sort -u: $((sort_ns / 1000000)) ms, import: $((import_ns / 1000000)) ms"

# The last checkable word (plain letters, at most nine) of a letter file: found at its very end.
encoded=$(grep -a -E '^[A-Z]{4,9}.$' "$work/Data/U.txt" | tail -n 1 | tr -d '\r')
word=$(printf '%s' "$encoded" | tr 'A-Z' 'N-ZA-M')
cr=$(printf '\r')
"$cli" --data "$work/Data" check "$word" | tail -n 1
grep -Fxq "$encoded$cr" "$work/Data/U.txt" || { echo "grep does not find $encoded"; exit 1; }
grep_ns=$(per_run 100 grep -Fxq "$encoded$cr" "$work/Data/U.txt")
check_ns=$(per_run 100 "$cli" --data "$work/Data" check "$word")
echo "grep -Fxq: $((grep_ns / 1000)) us, check $word: $((check_ns / 1000)) us"

ratio import "$import_ns" "$sort_ns"
ratio check "$check_ns" "$grep_ns"
