# shellcheck shell=bash disable=SC2034  # RC is inner.sh's
# Checks of several words, sourced by inner.sh once the program is on the AT-SPI desktop (three
# entries): one word not allowed, NEU, all allowed, each step marked in Orca's log; then all Orca
# said goes to speech.txt, under the marks.
check() {
    local first=1
    for word in "$@"; do
        [ $first = 1 ] || must xdotool key Tab
        first=0
        must xdotool type --delay 40 "$word"
    done
    must xdotool key Return
}
mark one-not-allowed
check haus xyzq maus
after "the verdict for HAUS XYZQ MAUS" \
    "verdict == 'mindestens ein Wort ist nicht erlaubt: Wort 2 \"XYZQ\"' and focus == 'Neu (Enter)'"
mark reset
must xdotool key Return
after "NEU pressed" "verdict is None and focus == 'Wort 1'"
mark all-allowed
check haus baum maus
after "the verdict for HAUS BAUM MAUS" "verdict == 'alle Wörter sind erlaubt' and focus == 'Neu (Enter)'"
mark end
must kill "$APP"
wait "$APP" 2>/dev/null
speech_by_mark >"$OUT/speech.txt"
RC=0
