# shellcheck shell=bash disable=SC2034  # RC is inner.sh's
# Wertomatik's steps, sourced by inner.sh once the program is on the AT-SPI desktop: HAUS typed
# onto the board from H8, the rack SO, Enter, marked in Orca's log; then all Orca said goes to
# speech.txt, under the marks.
mark search
must xdotool type --delay 60 haus
must xdotool key Tab
must xdotool type --delay 60 so
must xdotool key Return
after "the search's result" "verdict == '3 Züge gefunden.'"
must "$PY" "$HERE/dump.py" "$APP_NAME" >"$OUT/dump1-after-search.txt" 2>&1
mark end
must kill "$APP"
wait "$APP" 2>/dev/null
speech_by_mark >"$OUT/speech.txt"
RC=0
