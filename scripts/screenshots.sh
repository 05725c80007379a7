#!/bin/sh
# Takes the README's screenshots of the real program under Xvfb, on a copy of build/bin so the
# player's own settings stay as they are. Needs xvfb, xdotool and imagemagick.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r build/bin/legewort-check build/bin/Data "$work/"

window() { xdotool search --sync --onlyvisible --name "Legewort" | head -1; }
# Opens the Datei menu of the main window.
menu() {
    eval "$(xdotool getwindowgeometry --shell "$(window)")"
    xdotool mousemove $((X + 25)) $((Y + 9)) click 1
    sleep 0.3
}
shot() { sleep 0.5; import -window "$(window)" "$1"; }

"$work/legewort-check" &
pid=$!
sleep 1.5
menu; xdotool key a; sleep 0.3; xdotool key 1
xdotool type --delay 60 wortspiel; xdotool key Return
shot docs/screenshot-normal.png

menu; xdotool key g; sleep 0.3; xdotool key plus; sleep 0.3
menu; xdotool key a; sleep 0.3; xdotool key 3
xdotool type --delay 60 legen; xdotool key Tab
xdotool type --delay 60 quatschen; xdotool key Tab
xdotool type --delay 60 plxq; xdotool key Return
shot docs/screenshot-enlarged.png
kill "$pid"
