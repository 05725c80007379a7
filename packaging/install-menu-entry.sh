#!/bin/sh
# Adds Legewort-Check and Wertomatik to the desktop's application menu, pointing at this
# folder: run it once after unpacking (again after moving the folder). The programs keep their
# word list beside themselves, so the folder must stay where you can write.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$target"
for program in legewort-check wertomatik; do
    sed -e "s|^Exec=.*|Exec=\"$here/$program\"|" \
        -e "s|^TryExec=.*|TryExec=$here/$program|" \
        -e "s|^Icon=.*|Icon=$here/$program.svg|" \
        "$here/$program.desktop" > "$target/$program.desktop"
    echo "Menüeintrag angelegt: $target/$program.desktop"
done
