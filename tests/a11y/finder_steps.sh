# Wertomatik's steps, sourced by inner.sh once the program is on the AT-SPI desktop: HAUS typed
# onto the board from H8, the rack SO, Enter; then all Orca said goes to speech.txt.
xdotool type --delay 60 haus
sleep 0.5
xdotool key Tab
sleep 0.5
xdotool type --delay 60 so
xdotool key Return
sleep 1.5
$PY "$HERE/dump.py" "$APP_NAME" >"$OUT/dump1-after-search.txt" 2>&1
# Orca's log is block-buffered: what it says next pushes the result out to the file.
for _ in 1 2 3 4 5 6; do xdotool key Tab; sleep 0.3; done
sleep 1.5
kill "$APP" 2>/dev/null
wait "$APP" 2>/dev/null
grep -a 'SPEECH OUTPUT' "$OUT/orca.log" | sed -e "s/.*SPEECH OUTPUT: //" >"$OUT/speech.txt"
RC=0
