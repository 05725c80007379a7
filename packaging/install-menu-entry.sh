#!/bin/sh
# Adds Legewort-Check to the desktop's application menu, pointing at this folder: run it once
# after unpacking (again after moving the folder). The program keeps its word list beside itself,
# so the folder must stay where you can write.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$target"
sed -e "s|^Exec=.*|Exec=\"$here/legewort-check\"|" \
    -e "s|^TryExec=.*|TryExec=$here/legewort-check|" \
    -e "s|^Icon=.*|Icon=$here/legewort-check.svg|" \
    "$here/legewort-check.desktop" > "$target/legewort-check.desktop"
echo "Menüeintrag angelegt: $target/legewort-check.desktop"
