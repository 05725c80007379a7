#!/bin/sh
# Takes the README's screenshots of the real program as a player sees it: under Xvfb with a
# window manager (openbox), so the windows have their frames, driven by real key events. Works on
# a copy of build/bin, so the player's own word list and settings stay as they are.
# Needs xvfb, openbox, xdotool, xclip, x11-utils and imagemagick.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${SCREENSHOT_DISPLAY_READY:-}" ]; then
    export SCREENSHOT_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
cp -r build/bin/legewort-check build/bin/Data "$work/"

window() { xdotool search --sync --onlyvisible --name "^Legewort-Check" | head -1; }
# The window with its frame, as the desktop draws it.
shot() {
    sleep 0.6
    frame=$(xwininfo -children -id "$(window)" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    import -window "$frame" "$1"
}
menu() { xdotool key --clearmodifiers alt+d; sleep 0.3; }

"$work/legewort-check" &
pid=$!
xdotool windowactivate --sync "$(window)"
sleep 0.5
menu; xdotool key a; sleep 0.3; xdotool key 1
xdotool type --delay 60 wortspiel; xdotool key Return
shot docs/screenshot-normal.png

menu; xdotool key g; sleep 0.3; xdotool key plus; sleep 0.3
menu; xdotool key a; sleep 0.3; xdotool key 3
xdotool type --delay 60 legen; xdotool key Tab
xdotool type --delay 60 quatschen; xdotool key Tab
xdotool type --delay 60 plxq; xdotool key Return
shot docs/screenshot-enlarged.png

# A proposal from the word-finder, copied while another window has the focus.
menu; xdotool key g; sleep 0.3; xdotool key minus; sleep 0.3
menu; xdotool key Up Up Return; sleep 0.3
xmessage -name other "Wortfinder" &
other=$!
sleep 0.8
printf '3 LEGEN WORT SPIEL ' | xclip -selection clipboard
sleep 2
shot docs/screenshot-feed.png
kill "$other" "$pid"
