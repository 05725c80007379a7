#!/bin/sh
# Trains the leave values by self-play on the default list and packs them as data/leaves.tar.xz,
# with the hash of the list they were trained on. Seeded, so the same list gives the same table.
# Never run by the build or CI; the build only unpacks the committed table.
#
#   cmake --preset nogui && cmake --build build-nogui --target default_data legewort-train-leaves
#   data/leave_recipe.sh [BUILD_DIR]
#
# Checkpoints (one table per generation) and the log go to BUILD_DIR/leave-training/.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-nogui}
work=$build/leave-training
mkdir -p "$work"
hash=sha256:$(sha256sum data/wortliste.tar.xz | cut -c1-16)
GENERATIONS=${GENERATIONS:-6}
GAMES=${GAMES:-3000}
start=$(date +%s)
# The log is written as the generations finish (tail -f it); a failed run packs nothing.
nice -n 19 "$build/bin/legewort-train-leaves" "$build/bin/Data" "$work/leaves.txt" \
    --generations "$GENERATIONS" --games "$GAMES" --seed 2412 --ridge 50 --pairs --list-hash "$hash" \
    > "$work/training.log"
cat "$work/training.log"
echo "total $(($(date +%s) - start)) s" | tee -a "$work/training.log"
cp "$work/training.log" data/leave_training.log
(cd "$work" && tar -cJf leaves.tar.xz --owner=0 --group=0 --mtime=@0 leaves.txt)
mv "$work/leaves.tar.xz" data/leaves.tar.xz
