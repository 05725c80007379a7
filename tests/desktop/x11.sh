#!/bin/bash
# The real legewort-check on an X11 desktop of its own, used as a player uses it: keys and clicks
# through xdotool, the clipboard through xclip. What it shows is read through AT-SPI
# (atspi_probe.py), what it keeps from its files, where its windows stand from the X server.
# Every scenario has its own Xvfb, openbox, D-Bus session, copy of the program with a small word
# list, and HOME and XDG folders, and ends within a time limit.
#
# usage: x11.sh BIN_DIR OUT_DIR [SCENARIO...]
#   BIN_DIR holds legewort-check and legewort-cli (build/bin); OUT_DIR gets a folder of logs per
#   scenario. Prints PASS/FAIL lines and "x11: N passed, N failed, N skipped"; exits 1 on a FAIL.
# Needs: xvfb x11-utils xdotool openbox dbus at-spi2-core python3-pyatspi xclip
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE=$HERE/atspi_probe.py
PROBE_PREFIX=()
# shellcheck source=common.sh
. "$HERE/common.sh"

SCENARIOS="one-word several-words view-size word-dialogs tab-keeps-verdict clear-box plain-text
centred clipboard-feed shared-data"

# ---- steps shared by the scenarios

start_program() {
    (cd "$COPY" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        ./legewort-check >"$DIR/program.log" 2>&1) &
    APP=$!
    track "$APP"
    expect "the window shows with the focus in the first entry, no verdict seen" \
        'active and focus == "Wort 1" and verdict is None' 15
    WIN=$(xdotool search --onlyvisible --classname '^legewort-check$' | head -1)
}

keys() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 40 "$1"; }

# type_words WORD...: into the entries from the first on, Tab between them.
type_words() {
    typed "$1"
    shift
    local word
    for word in "$@"; do keys Tab; typed "$word"; done
}

# menu KEY...: opens "&Datei" with Alt+D and goes on with the keys, as a player would.
menu() {
    keys alt+d
    sleep 0.3
    keys "$@"
}

click_into() {
    local xy
    xy=$(probe centre "$1") || fail "no place for $1"
    # shellcheck disable=SC2086
    xdotool mousemove $xy click 1
}

# outer_rect WINDOW: "left top width height" of the frame around a client window: the client's
# absolute place widened by _NET_FRAME_EXTENTS (xdotool's own geometry is off under a reparenting
# window manager).
outer_rect() {
    local info x y w h l r t b
    info=$(xwininfo -id "$1") || return 1
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    w=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    h=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "${b:-}" ] || return 1
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# settled_size WINDOW: SIZE becomes "width height" of the frame once it has kept its size for
# 0.3 s; the window fits itself to the frame a moment after it shows.
settled_size() {
    local last="" now same=0
    for _ in $(seq 40); do
        now=$(outer_rect "$1" | cut -d' ' -f3-)
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && { SIZE=$now; return 0; }
        else
            same=0
        fi
        last=$now
        sleep 0.1
    done
    fail "the window's size did not settle: last $last"
}

# centred WHAT TITLE: the window's frame stands in the middle of the screen, within 2 pixels,
# within 2 s of being shown (the frame is known only once the window shows).
centred() {
    local win rect="" sw sh x y w h dx dy tries=20
    read -r sw sh < <(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
    while :; do
        win=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1)
        if [ -n "$win" ] && rect=$(outer_rect "$win"); then
            read -r x y w h <<<"$rect"
            dx=$((2 * x + w - sw)); dy=$((2 * y + h - sh))   # twice the distance from the middle
            if [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]; then
                note "$1 frame ${w}x${h}+${x}+${y}"
                return 0
            fi
        fi
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && fail "$1 is not centred on the ${sw}x${sh} screen: frame ${rect:-not found}"
        sleep 0.1
    done
}

ENTRIES_EMPTY='all(text("Wort %d" % i) == "" for i in range(1, 6))'

# ---- the scenarios

# Enter checks the word, the focus goes to NEU; Enter there clears the panel.
scenario_one-word() {
    start_program
    local row typed_word verdict light other
    for row in 'haus|"HAUS" ist erlaubt|Ampel grün|Ampel rot' \
        'qqqq|"QQQQ" ist nicht erlaubt|Ampel rot|Ampel grün'; do
        IFS='|' read -r typed_word verdict light other <<<"$row"
        typed "$typed_word"
        keys Return
        expect "Enter after $typed_word" "verdict == '$verdict' and showing('$light') and
            not showing('$other') and text('Wort 1') == '' and focus == 'Neu (Enter)'"
        keys Return
        expect "Enter on NEU after $typed_word" "verdict is None and focus == 'Wort 1' and
            not showing('$light') and not showing('Neu (Enter)')"
    done
}

# Alt+D, A, 3 gives three entries and keeps the choice; the words are checked together.
scenario_several-words() {
    start_program
    menu a 3
    expect "three entries after Datei, Anzahl, 3" 'showing("Wort 3") and not showing("Wort 4")
        and checked("3") and focus == "Wort 1"'
    [ "$(ini_item "$COPY/Data" 5)" = 2 ] || fail "item 5 is \"$(ini_item "$COPY/Data" 5)\" after choosing 3, not \"2\""
    local row words verdict light
    for row in 'haus qqqq maus|mindestens ein Wort ist nicht erlaubt: Wort 2 "QQQQ"|Ampel rot' \
        'haus baum maus|alle Wörter sind erlaubt|Ampel grün'; do
        IFS='|' read -r words verdict light <<<"$row"
        # shellcheck disable=SC2086
        type_words $words
        keys Return
        # shellcheck disable=SC2086  # the three words
        set -- ${words^^}
        expect "Enter after $words" "verdict == '$verdict' and showing('$light') and
            [text('Wort 1'), text('Wort 2'), text('Wort 3')] == ['$1', '$2', '$3'] and
            focus == 'Neu (Enter)'"
        keys Return
        expect "NEU after $words" "verdict is None and $ENTRIES_EMPTY and focus == 'Wort 1'"
    done
}

# Datei, Größe, + enlarges the window and keeps "+" as item 4; "-" brings the normal size back.
scenario_view-size() {
    start_program
    local normal enlarged nw nh ew eh
    settled_size "$WIN"
    normal=$SIZE
    menu g plus
    expect "enlarged view chosen" 'checked("+ vergrößerte Ansicht") and
        not checked("- normale Ansicht")'
    [ "$(ini_item "$COPY/Data" 4)" = + ] || fail "item 4 is \"$(ini_item "$COPY/Data" 4)\" in the enlarged view"
    settled_size "$WIN"
    enlarged=$SIZE
    read -r nw nh <<<"$normal"
    read -r ew eh <<<"$enlarged"
    if [ "$ew" -le "$nw" ] || [ "$eh" -le "$nh" ]; then
        fail "the enlarged window ($enlarged) is not larger than the normal one ($normal)"
    fi
    menu g minus
    expect "normal view chosen" 'checked("- normale Ansicht") and
        not checked("+ vergrößerte Ansicht")'
    [ "$(ini_item "$COPY/Data" 4)" = - ] || fail "item 4 is \"$(ini_item "$COPY/Data" 4)\" back in the normal view"
    settled_size "$WIN"
    [ "$SIZE" = "$normal" ] || fail "back in the normal view the window is $SIZE, not $normal"
    note "outer size normal ${normal/ /x}, enlarged ${enlarged/ /x}"
}

# The add dialog appends a line; in the delete dialog Enter cancels, Tab to Entfernen and Enter
# removes every line of the word.
scenario_word-dialogs() {
    : >"$COPY/Data/U.txt"
    add_words "$COPY/Data" HAUS HOSE HAUS
    start_program
    menu h
    expect "the add dialog with the focus in its entry" \
        '"Wort in die Listen aufnehmen" in windows and focus == "Wort"'
    typed hund
    keys alt+h
    expect "the add dialog closes after Hinzufügen" \
        '"Wort in die Listen aufnehmen" not in windows'
    same_bytes "HUND added" "$COPY/Data/U.txt" 'UNHF\r\nUBFR\r\nUNHF\r\nUHAQ\r\n'
    menu h
    expect "the add dialog again, the word as added" \
        '"Wort in die Listen aufnehmen" in windows and text("Wort") == "HUND"'
    keys Escape
    expect "Escape closes the add dialog" '"Wort in die Listen aufnehmen" not in windows'

    menu l
    expect "the delete dialog with the focus in its entry" \
        '"Wort aus Listen löschen" in windows and focus == "Wort"'
    typed haus
    keys Return
    expect "Enter closes the delete dialog" '"Wort aus Listen löschen" not in windows'
    same_bytes "Enter in the delete dialog removes nothing" "$COPY/Data/U.txt" \
        'UNHF\r\nUBFR\r\nUNHF\r\nUHAQ\r\n'

    menu l
    expect "the delete dialog again, the word as left" \
        '"Wort aus Listen löschen" in windows and focus == "Wort" and text("Wort") == "haus"'
    keys Tab
    expect "Tab reaches Abbrechen" 'focus == "Abbrechen"'
    keys Tab
    expect "Tab reaches Entfernen" 'focus == "Entfernen"'
    keys Return
    expect "Entfernen closes the delete dialog" '"Wort aus Listen löschen" not in windows'
    same_bytes "HAUS removed" "$COPY/Data/U.txt" 'UBFR\r\nUHAQ\r\n'
}

# After a check of several words, a click into an entry and keys that only move the focus or the
# cursor leave the verdict and the traffic light alone.
scenario_tab-keeps-verdict() {
    write_ini "$COPY/Data" "Legewort-Check" "Mai 2024" "3" "-" "2"
    start_program
    type_words haus baum maus
    keys Return
    local kept='verdict == "alle Wörter sind erlaubt" and showing("Ampel grün") and
        [text("Wort 1"), text("Wort 2"), text("Wort 3")] == ["HAUS", "BAUM", "MAUS"]'
    expect "three words checked" "$kept and focus == 'Neu (Enter)'"
    click_into "Wort 2"
    expect "a click into Wort 2" "$kept and focus == 'Wort 2'"
    local row key where
    for row in 'Home|focus == "Wort 2" and caret("Wort 2") == 0' \
        'Right|caret("Wort 2") == 1' \
        'shift+End|caret("Wort 2") == 4' \
        'Shift_L|focus == "Wort 2"' \
        'Left|caret("Wort 2") < 4' \
        'Tab|focus == "Wort 3"' \
        'shift+Tab|focus == "Wort 2"' \
        'Down|focus == "Wort 2"'; do
        IFS='|' read -r key where <<<"$row"
        keys "$key"
        expect "$key after the check" "$kept and $where"
    done
    steady "the verdict stays" 1 "$kept"
}

# Tab past the last entry reaches the unseen clear box: "." there clears nothing, Escape and
# Delete clear the panel.
scenario_clear-box() {
    write_ini "$COPY/Data" "Legewort-Check" "Mai 2024" "3" "-" "2"
    start_program
    type_words haus qqqq maus
    keys Return
    local checked='verdict is not None and showing("Ampel rot") and
        [text("Wort 1"), text("Wort 2"), text("Wort 3")] == ["HAUS", "QQQQ", "MAUS"]'
    expect "three words checked" "$checked"
    click_into "Wort 3"
    keys Tab
    expect "Tab from the last entry reaches the clear box" \
        "$checked and focus == 'Leeren mit Entf oder Esc'"
    typed .
    steady "\".\" in the clear box" 1 "$checked and focus == 'Leeren mit Entf oder Esc'"
    local cleared="verdict is None and not showing('Ampel rot') and not showing('Ampel grün') and
        $ENTRIES_EMPTY and focus == 'Wort 1'"
    keys Escape
    expect "Escape in the clear box" "$cleared"
    type_words haus baum maus
    keys Tab
    expect "unchecked words, the focus in the clear box" 'focus == "Leeren mit Entf oder Esc"
        and text("Wort 3") == "maus"'
    keys Delete
    expect "Delete in the clear box" "$cleared"
}

# Typed words and the settings' texts are shown as they stand, never read as markup.
scenario_plain-text() {
    write_ini "$COPY/Data" "Legewort-Check" "<b>Mai</b> 2024" "3" "-" "0"
    start_program
    expect "the data line" 'label("Stand der Daten") ==
        "Stand der Daten: <b>Mai</b> 2024 mit 3 Wörtern"'
    typed '<i>qqqq'
    keys Return
    expect "the verdict for <i>qqqq" "verdict == '\"<I>QQQQ\" ist nicht erlaubt'"
    local tagged plain
    tagged=$(probe width '"<I>QQQQ" ist nicht erlaubt') || fail "no width for the verdict"
    keys Return
    typed qqqq
    keys Return
    expect "the verdict for qqqq" "verdict == '\"QQQQ\" ist nicht erlaubt'"
    plain=$(probe width '"QQQQ" ist nicht erlaubt') || fail "no width for the verdict"
    # The line's accessible name is its text, however it is drawn; the width shows whether "<I>"
    # was drawn or taken as italics.
    [ $((tagged - plain)) -ge 12 ] ||
        fail "the verdict with <I> is ${tagged} px wide, without it ${plain} px: the tag was not drawn"
    note "verdict ${tagged} px with <I>, ${plain} px without"
}

# Every window stands in the middle of the screen by its outer size, frame included.
scenario_centred() {
    start_program
    centred "main window" "Legewort-Check"
    local row open title
    for row in 'menu h|Wort in die Listen aufnehmen' 'menu l|Wort aus Listen löschen' 'keys alt+i|Info'; do
        IFS='|' read -r open title <<<"$row"
        $open
        expect "$title shows" "'$title' in windows"
        centred "$title" "$title"
        keys Escape
        expect "$title closes with Escape" "'$title' not in windows"
    done
}

# With the feed on, a proposal copied while another window has the focus is checked at once;
# the same text only once, even when copied again.
scenario_clipboard-feed() {
    start_program
    menu Up Up Return
    expect "the feed switched on" 'checked("Wort aus Wertomatik prüfen")'
    xmessage -name andere -geometry 300x100+10+10 "ein anderes Fenster" >/dev/null 2>&1 &
    track $!
    local other=""
    for _ in $(seq 50); do
        other=$(xdotool search --onlyvisible --classname '^andere$' 2>/dev/null | head -1)
        [ -n "$other" ] && break
        sleep 0.1
    done
    [ -n "$other" ] || fail "xmessage did not show"
    xdotool windowactivate --sync "$other" 2>/dev/null
    expect "the other window has the focus" 'not active'
    check_proposals 'checked("2")'
    note "checked ${FIRST_MS} ms after the copy"
    [ "$(xdotool getactivewindow)" = "$other" ] || fail "the other window lost the focus"
    note "the next one ${MS} ms"
    [ "$(ini_item "$COPY/Data" 5)" = 0 ] || fail "the feed saved the word count: item 5 is \"$(ini_item "$COPY/Data" 5)\""
}

# A second program (legewort-cli import) writes the date and count while the window is open;
# closing the window, by the menu or by its close box, keeps them and saves the word count "0".
scenario_shared-data() {
    local how ini=$COPY/Data/legewort.ini
    for how in menu close-box; do
        rm -rf "$COPY"
        fresh_copy "$COPY" "$BIN"
        write_ini "$COPY/Data" "Legewort-Check" "Januar 2000" "3" "-" "2"
        start_program
        printf 'Tisch\nStuhl\nLampe\n' >"$DIR/list.txt"
        "$BIN/legewort-cli" --data "$COPY/Data" import "$DIR/list.txt" >"$DIR/import.log" 2>&1 ||
            fail "legewort-cli import failed: $(tail -1 "$DIR/import.log")"
        if [ "$(ini_item "$COPY/Data" 2)" = "Januar 2000" ] || [ "$(ini_item "$COPY/Data" 3)" != 6 ]; then
            fail "after the import legewort.ini holds $(tr -d '\r' <"$ini" | head -5 | tr '\n' ' ')"
        fi
        # What the file must hold once the window is closed: the same with item 5 "0".
        sed '5s/.*/"0"\r/' "$ini" >"$DIR/expected.ini"
        if [ "$how" = menu ]; then
            menu e
        else
            keys alt+F4   # openbox's close, as the close box does
        fi
        wait_gone "$APP" 5 || fail "the program did not end after closing ($how)"
        cmp -s "$ini" "$DIR/expected.ini" ||
            fail "closed by $how, legewort.ini holds $(tr -d '\r' <"$ini" | tr '\n' '|'), not $(tr -d '\r' <"$DIR/expected.ini" | tr '\n' '|')"
        note "closed by $how: date \"$(ini_item "$COPY/Data" 2)\" and count \"$(ini_item "$COPY/Data" 3)\" of the import kept, word count \"0\""
    done
}

# ---- one scenario on a desktop of its own

if [ "${1:-}" = --desktop ]; then
    # inside dbus-run-session, with DISPLAY set
    NAME=$2 BIN=$3 DIR=$4 COPY=$5
    CLIPBOARD_TOOL="xclip -selection clipboard -quiet" PIDDIR=$DIR
    trap end_tracked EXIT
    start_openbox "$DIR/openbox.log" || fail "openbox did not start"
    # The AT-SPI bus, started by D-Bus activation as on a desktop
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >"$DIR/a11y-bus.txt" 2>&1 || fail "no AT-SPI bus: $(tail -1 "$DIR/a11y-bus.txt")"
    fresh_copy "$COPY" "$BIN"
    "scenario_$NAME"
    exit 0
fi

if [ "${1:-}" = --scenario ]; then
    NAME=$2 BIN=$3 OUT=$4
    DIR=$OUT/$NAME
    COPY=$(mktemp -d)
    trap 'end_tracked; rm -rf "$COPY"' EXIT
    own_home "$COPY/home"
    exec 5>"$DIR/display"
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >"$DIR/xvfb.log" 2>&1 &
    track $!
    exec 5>&-
    wait_file "$DIR/display" 10 || fail "Xvfb did not start: $(tail -2 "$DIR/xvfb.log")"
    DISPLAY=:$(cat "$DIR/display")
    export DISPLAY
    # DISPLAY is set before the session bus starts, so the AT-SPI bus it starts sees it too.
    dbus-run-session -- "$0" --desktop "$NAME" "$BIN" "$DIR" "$COPY/app"
    exit $?
fi

BIN=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
shift 2
[ $# -gt 0 ] && SCENARIOS=$*
for tool in Xvfb openbox xdotool xwininfo xprop xclip xmessage dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        printf 'FAIL x11: %s is not installed\nx11: 0 passed, 1 failed\n' "$tool"
        exit 1
    fi
done
# shellcheck disable=SC2086
run_all x11 60 "$0" "$BIN" "$OUT" -- $SCENARIOS
