# Checks of several words, sourced by inner.sh once the program is on the AT-SPI desktop (three
# entries): one word not allowed, NEU, all allowed; then all Orca said goes to speech.txt.
check() {
    local first=1
    for word in "$@"; do
        [ $first = 1 ] || { xdotool key Tab; sleep 0.3; }
        first=0
        xdotool type --delay 40 "$word"
    done
    xdotool key Return
    sleep 1.5
}
check haus xyzq maus
xdotool key Return; sleep 0.8   # NEU
check haus baum maus
# Orca's log is block-buffered: what it says next pushes the verdicts out to the file.
xdotool key Return; sleep 0.5
for _ in 1 2 3 4 5 6; do xdotool key Tab; sleep 0.3; done
xdotool key alt+i; sleep 1.2; xdotool key Escape; sleep 1.2
kill "$APP" 2>/dev/null
wait "$APP" 2>/dev/null
# Read while Orca runs: told to end, it waits for its session bus to go.
grep -a 'SPEECH OUTPUT' "$OUT/orca.log" | sed -e "s/.*SPEECH OUTPUT: //" >"$OUT/speech.txt"
RC=0
