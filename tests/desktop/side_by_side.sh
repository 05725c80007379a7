#!/bin/bash
# The real wertomatik and legewort-check side by side, used as a player uses them: the checker's
# feed switched on, a board and rack kept in the finder's config folder, a search with Enter and a
# play picked in the list with the keyboard while the finder keeps the focus. The checker must
# show the play's words and its verdict. The checker's list lacks US, a cross word of the play
# (the finder's list has it), so the verdict names it.
#   x11    Xvfb with openbox; both programs on xcb.
#   sway   headless sway; both left to choose their platform (Wayland with data-control); keys
#          through sway's virtual keyboard (wtype). As root, everything on it runs as the user
#          legewort-e2e that scripts/install-deps.sh makes. Skipped, with the reason, only when
#          sway cannot start here at all (its --version fails); with CI=true that fails too.
# HOME and every XDG folder lie in the scenario's own temporary folder.
#
# usage: side_by_side.sh BIN_DIR OUT_DIR [x11|sway ...]
#   BIN_DIR holds wertomatik, legewort-check and legewort-cli (build/bin). Prints PASS/FAIL/SKIP
#   lines and "side-by-side: N passed, N failed, N skipped"; exits 1 on a FAIL. On X11 a picture
#   of both windows goes to OUT_DIR/x11/side-by-side.png.
# Needs: xvfb openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi sway xwayland wtype
#        imagemagick
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$HERE/common.sh"

# The play the finder lists first for the rack SO on HAUS (8E-8H): SO on 9G-9H, forming SO, US
# (G8-G9) and SO (H8-H9).
FEED_LINE="3 SO US SO "
CHECKED='[text("Wort 1"), text("Wort 2"), text("Wort 3")] == ["SO", "US", "SO"] and
    showing("Ampel rot") and verdict == "mindestens ein Wort ist nicht erlaubt: Wort 2 \"US\""'

# copies AT: the finder and the checker, each in a folder of its own with its own Data, and the
# finder's config folder with the board and the rack.
copies() {
    mkdir -p "$1/finder/Data" "$1/checker" "$1/config/legewort" "$1/cache"
    cp "$BIN/wertomatik" "$1/finder/"
    add_words "$1/finder/Data" HAUS SO US
    mkdir -p "$1/checker/Data"
    cp "$BIN/legewort-check" "$1/checker/"
    add_words "$1/checker/Data" HAUS SO
    write_ini "$1/checker/Data" "Legewort-Check" "Mai 2024" "2" "-" "0"
    {
        for _ in 1 2 3 4 5 6 7; do printf '...............\r\n'; done
        printf '....HAUS.......\r\n'
        for _ in 1 2 3 4 5 6 7; do printf '...............\r\n'; done
    } >"$1/config/legewort/wertomatik-spielbrett.txt"
    printf 'SO\r\n' >"$1/config/legewort/wertomatik-baenkchen.txt"
}

finder_probe() { "${PROBE_PREFIX[@]}" "$PY" "$PROBE" --title Wertomatik "$@"; }

# ---- X11

scenario_x11() {
    local w=$W
    copies "$w"
    exec 5>"$DIR/display"
    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >"$DIR/xvfb.log" 2>&1 &
    track $!
    exec 5>&-
    wait_file "$DIR/display" 10 || fail "Xvfb did not start: $(tail -2 "$DIR/xvfb.log")"
    DISPLAY=:$(cat "$DIR/display")
    export DISPLAY
    dbus-run-session -- "$0" --x11-desktop "$BIN" "$DIR" "$w"
    exit $?
}

x11_desktop() {
    trap end_tracked EXIT
    start_openbox "$DIR/openbox.log" || fail "openbox did not start"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >"$DIR/a11y-bus.txt" 2>&1 || fail "no AT-SPI bus: $(tail -1 "$DIR/a11y-bus.txt")"

    (cd "$W/checker" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        ./legewort-check >"$DIR/checker.log" 2>&1) &
    track $!
    expect "the checker shows" 'showing("Wort 1")' 15
    probe press "Wort aus Wertomatik prüfen" || fail "the feed's menu item could not be pressed"
    expect "the feed switched on" 'checked("Wort aus Wertomatik prüfen")'
    local checker
    checker=$(xdotool search --onlyvisible --classname '^legewort-check$' | head -1)
    xdotool windowmove "$checker" 860 40

    (cd "$W/finder" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        XDG_CONFIG_HOME="$W/config" XDG_CACHE_HOME="$W/cache" \
        ./wertomatik >"$DIR/finder.log" 2>&1) &
    track $!
    finder_probe wait --within 15 'showing("Spielbrett") and active' >/dev/null \
        2>"$DIR/probe.err" || probe_failed "the finder shows with the focus"
    local finder
    finder=$(xdotool search --onlyvisible --classname '^wertomatik$' | head -1)
    xdotool windowmove "$finder" 10 40
    xdotool windowsize "$finder" 840 600
    xdotool windowactivate --sync "$finder" 2>/dev/null
    finder_probe wait --within 5 'active and text("Bänkchen") == "SO"' >/dev/null \
        2>"$DIR/probe.err" || probe_failed "the kept rack in the finder"

    # Into the rack, Enter; Tab on to the list.
    local xy
    xy=$(finder_probe centre "Bänkchen") || fail "no place for the rack"
    # shellcheck disable=SC2086
    xdotool mousemove $xy click 1
    xdotool key --delay 60 End Return
    finder_probe wait --within 5 'verdict == "3 Züge gefunden."' \
        >/dev/null 2>"$DIR/probe.err" || probe_failed "the search's result"
    MS=$(probe wait --within 2 --run "xdotool key --delay 60 Tab Tab Tab Tab" "$CHECKED" \
        2>"$DIR/probe.err") || probe_failed "the first play picked in the finder"
    note "the checker showed SO US SO and its verdict ${MS} ms after the keys in the finder"
    # the focus on the first cell of the first play
    finder_probe wait --within 2 'active and focus == "10"' >/dev/null 2>"$DIR/probe.err" ||
        probe_failed "the finder keeps the focus"
    sleep 0.5
    import -window root "$DIR/side-by-side.png" 2>"$DIR/import.log" ||
        note "no picture: $(tail -1 "$DIR/import.log")"
}

# ---- sway

as_user() {
    local home=(HOME="$W/home" XDG_CONFIG_HOME="$W/home/.config" XDG_CACHE_HOME="$W/home/.cache"
        XDG_DATA_HOME="$W/home/.local/share" XDG_STATE_HOME="$W/home/.local/state")
    if [ "$(id -u)" = 0 ]; then
        AS=(setpriv --reuid="$TEST_USER" --regid="$TEST_USER" --init-groups
            env -i PATH=/usr/bin:/bin "${home[@]}" "$@")
    else
        AS=(env -i PATH=/usr/bin:/bin "${home[@]}" "$@")
    fi
}

scenario_sway() {
    copies "$W"
    mkdir -p "$W/rt" "$W/home/.config" "$W/home/.cache" "$W/home/.local/share" "$W/home/.local/state"
    chmod 700 "$W/rt"
    cp "$HERE/atspi_probe.py" "$W/"
    PROBE=$W/atspi_probe.py
    if [ "$(id -u)" = 0 ]; then
        chown -R "$TEST_USER:" "$W"
        chmod 755 "$W"
    fi
    as_user XDG_RUNTIME_DIR="$W/rt"
    local said
    if ! said=$("${AS[@]}" sway --version 2>&1); then
        printf 'sway cannot start here: %s\n' "$(tail -3 <<<"$said" | tr '\n' ' ')" >"$DIR/reason"
        exit 3
    fi
    # shellcheck disable=SC2016  # expanded by the shell that sway starts
    printf 'xwayland enable\nexec sh -c "echo $WAYLAND_DISPLAY $DISPLAY >%s/displays"\n' "$W" >"$W/sway.conf"
    as_user XDG_RUNTIME_DIR="$W/rt" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    "${AS[@]}" dbus-run-session -- sh -c "echo \$DBUS_SESSION_BUS_ADDRESS >$W/bus; echo \$\$ >$W/compositor.pid; exec sway -c $W/sway.conf" \
        >"$DIR/sway.log" 2>&1 &
    local session=$!
    track "$session"
    track_file "$W/compositor.pid"
    local tries=300
    until [ -s "$W/displays" ]; do
        if ! kill -0 "$session" 2>/dev/null; then
            fail "sway ended before its session was up: $(grep -v '^$' "$DIR/sway.log" | tail -3 | tr '\n' ' ')"
        fi
        if [ "$tries" -le 0 ]; then
            fail "sway was not up within 15 s: $(grep -v '^$' "$DIR/sway.log" | tail -3 | tr '\n' ' ')"
        fi
        tries=$((tries - 1))
        sleep 0.05
    done
    local wd xd bus
    read -r wd xd <"$W/displays"
    bus=$(cat "$W/bus")
    as_user XDG_RUNTIME_DIR="$W/rt" WAYLAND_DISPLAY="$wd" DBUS_SESSION_BUS_ADDRESS="$bus"
    PROBE_PREFIX=("${AS[@]}")
    as_user XDG_RUNTIME_DIR="$W/rt" WAYLAND_DISPLAY="$wd" DISPLAY="$xd" \
        DBUS_SESSION_BUS_ADDRESS="$bus" XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    local client=("${AS[@]}")

    # A keyboard for the whole run: headless sway has none, and a client whose seat gains and
    # loses its only keyboard with every wtype call loses the keyboard focus with it.
    "${client[@]}" wtype -s 600000 &
    track $!
    (cd "$W/checker" && exec "${client[@]}" ./legewort-check >"$DIR/checker.log" 2>&1) &
    track $!
    expect "the checker shows" 'showing("Wort 1")' 20
    probe press "Wort aus Wertomatik prüfen" || fail "the feed's menu item could not be pressed"
    expect "the feed switched on" 'checked("Wort aus Wertomatik prüfen")'

    (cd "$W/finder" && exec "${client[@]}" XDG_CONFIG_HOME="$W/config" XDG_CACHE_HOME="$W/cache" \
        ./wertomatik >"$DIR/finder.log" 2>&1) &
    track $!
    finder_probe wait --within 20 'showing("Spielbrett") and active' >/dev/null \
        2>"$DIR/probe.err" || probe_failed "the finder shows with the focus"
    expect "the checker has lost the focus" 'not active'
    # Keys through sway's virtual keyboard (wtype): Enter on the board searches, Tab goes on to
    # the list. A Wayland client may set the clipboard only in answer to input it was given, so
    # the pick must come from a key, as a player's does.
    client_keys() { "${client[@]}" wtype "$@"; }
    client_keys -k Return
    finder_probe wait --within 5 'verdict == "3 Züge gefunden."' >/dev/null 2>"$DIR/probe.err" ||
        probe_failed "the search's result"
    # The probe runs as the test user already; the command it runs inherits that.
    MS=$(probe wait --within 2 --run "wtype -k Tab -s 50 -k Tab -s 50 -k Tab -s 50 -k Tab -s 50 -k Tab" \
        "$CHECKED" 2>"$DIR/probe.err") || {
        finder_probe dump >"$DIR/finder-state.txt" 2>&1
        probe_failed "the first play picked in the finder"
    }
    note "the checker showed SO US SO and its verdict ${MS} ms after the pick in the finder"
    finder_probe wait --within 2 'active' >/dev/null 2>"$DIR/probe.err" ||
        probe_failed "the finder keeps the focus"
}

case "${1:-}" in
    --x11-desktop)
        BIN=$2 DIR=$3 W=$4
        PROBE=$HERE/atspi_probe.py
        PROBE_PREFIX=()
        x11_desktop
        exit 0
        ;;
    --scenario)
        NAME=$2 BIN=$3 OUT=$4
        DIR=$OUT/$NAME
        W=$(mktemp -d)
        trap 'end_tracked; rm -rf "$W"' EXIT
        [ "$NAME" = x11 ] && own_home "$W/home"
        PROBE=$HERE/atspi_probe.py
        PROBE_PREFIX=()
        "scenario_$NAME"
        exit 0
        ;;
esac

BIN=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
shift 2
for tool in Xvfb openbox xdotool xprop import dbus-run-session sway wtype; do
    if ! command -v "$tool" >/dev/null; then
        printf 'FAIL side-by-side: %s is not installed\nside-by-side: 0 passed, 1 failed\n' "$tool"
        exit 1
    fi
done
case " ${*:-sway} " in
    *" sway "*) need_test_user side-by-side || exit 1 ;;
esac
# shellcheck disable=SC2086
run_all side-by-side 90 "$0" "$BIN" "$OUT" -- ${*:-x11 sway}
