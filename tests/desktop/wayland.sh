#!/bin/bash
# The clipboard feed of the real legewort-check on headless Wayland compositors, while another
# window has the keyboard focus: a Wayland client normally sees the clipboard only while focused.
#   sway   offers data-control: the program stays a Wayland client and watches the selection on
#          a connection of its own.
#   mutter offers none: left to itself, the program runs on Xwayland and reads the clipboard
#          that mutter mirrors into X.
#   kwin   offers data-control, like sway.
# Each compositor gets its own runtime folder and D-Bus session (AT-SPI included); the program
# and everything else run in it as an ordinary user (sway refuses root; as root, the user
# legewort-e2e that scripts/install-deps.sh makes). HOME and every XDG folder lie in the
# scenario's own temporary folder. A compositor whose program cannot start here at all (its
# --version fails) is skipped with the reason, and with CI=true that fails too; anything else that
# goes wrong fails, the compositor's session ending early included.
#
# usage: wayland.sh BIN_DIR OUT_DIR [sway|mutter|kwin ...]
#   Prints PASS/FAIL/SKIP lines and "wayland: N passed, N failed, N skipped"; exits 1 on a FAIL.
# Needs: sway mutter kwin-wayland xwayland wl-clipboard x11-utils dbus at-spi2-core
#        python3-pyatspi python3-gi gir1.2-glib-2.0 qt6-wayland
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$HERE/common.sh"

# as_user ENV...: the prefix that runs a command as the test user with only the given environment,
# HOME and the XDG folders in the scenario's folder. setpriv and env exec in place, so $! of a
# command started with it is the command itself.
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

# can_start NAME PROGRAM: skips the scenario, with the reason, when the compositor's program
# cannot start here at all: its --version fails as the user that runs it.
can_start() {
    local said
    as_user XDG_RUNTIME_DIR="$RT"
    if ! said=$("${AS[@]}" "$2" --version 2>&1); then
        printf '%s cannot start here: %s\n' "$1" "$(tail -3 <<<"$said" | tr '\n' ' ')" >"$DIR/reason"
        exit 3
    fi
}

# ---- the compositors: each sets WD (WAYLAND_DISPLAY), XD (DISPLAY), XA (XAUTHORITY), BUS

# in_session NAME COMMAND: runs "COMMAND" (sh) as the user inside a D-Bus session of its own and
# records the session's address and the compositor's id, which COMMAND keeps by exec.
in_session() {
    as_user XDG_RUNTIME_DIR="$RT" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    "${AS[@]}" dbus-run-session -- sh -c "echo \$DBUS_SESSION_BUS_ADDRESS >$W/bus; echo \$\$ >$W/compositor.pid; exec $2" \
        >"$DIR/$1.log" 2>&1 &
    SESSION=$!
    track "$SESSION"
    track_file "$W/compositor.pid"
}

# compositor_up NAME SECONDS: waits for the file the compositor's start command writes, as long
# as the compositor runs; a compositor that ends first or never writes it fails the scenario.
compositor_up() {
    local tries=$(($2 * 20))
    until [ -s "$W/displays" ]; do
        if ! kill -0 "$SESSION" 2>/dev/null; then
            fail "$1 ended before its session was up: $(grep -v '^$' "$DIR/$1.log" | tail -3 | tr '\n' ' ')"
        fi
        if [ "$tries" -le 0 ]; then
            fail "$1 was not up within $2 s: $(grep -v '^$' "$DIR/$1.log" | tail -3 | tr '\n' ' ')"
        fi
        tries=$((tries - 1))
        sleep 0.05
    done
    read -r WD XD XA <"$W/displays"
    BUS=$(cat "$W/bus")
}

start_sway() {
    can_start sway sway
    # shellcheck disable=SC2016  # expanded by the shell that sway starts
    printf 'xwayland enable\nexec sh -c "echo $WAYLAND_DISPLAY $DISPLAY >%s/displays"\n' "$W" >"$W/sway.conf"
    in_session sway "sway -c $W/sway.conf"
    compositor_up sway 15
}

start_mutter() {
    can_start mutter mutter
    # mutter runs as long as its session command; that one is ended after mutter itself
    track_file "$W/sleep.pid"
    in_session mutter "mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display=wayland-m -- sh -c 'echo \$\$ >$W/sleep.pid; echo wayland-m \$DISPLAY \$XAUTHORITY >$W/displays; exec sleep 600'"
    compositor_up mutter 30
    as_user XDG_RUNTIME_DIR="$RT" DBUS_SESSION_BUS_ADDRESS="$BUS"
    "${AS[@]}" "$PY" "$W/mutter_keyboard.py" >"$DIR/keyboard.log" 2>&1 &
    track $!
    if ! wait_file "$DIR/keyboard.log" 15 || ! grep -q '^keyboard' "$DIR/keyboard.log"; then
        fail "mutter gave no virtual keyboard: $(tail -1 "$DIR/keyboard.log" 2>/dev/null)"
    fi
}

start_kwin() {
    # kwin_wayland carries file capabilities, and exec fails where they exceed what this system
    # grants; a plain copy runs. Its name must still end in kwin_wayland, or KWin's built-in Qt
    # platform does not load.
    mkdir -p "$W/kwin"
    cp /usr/bin/kwin_wayland "$W/kwin/kwin_wayland"
    can_start kwin "$W/kwin/kwin_wayland"
    in_session kwin "$W/kwin/kwin_wayland --virtual --xwayland --no-lockscreen --no-global-shortcuts --no-kactivities --socket wayland-k --width 1280 --height 800 \"sh -c 'echo wayland-k \\\$DISPLAY \\\$XAUTHORITY >$W/displays'\""
    compositor_up kwin 30
}

# ---- the program and another window, both as Wayland clients of the compositor

client_env() {
    as_user XDG_RUNTIME_DIR="$RT" WAYLAND_DISPLAY="$WD" DISPLAY="$XD" XAUTHORITY="$XA" \
        DBUS_SESSION_BUS_ADDRESS="$BUS" XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
}

# x_windows: XWIN becomes the number of the program's windows on the compositor's Xwayland.
x_windows() {
    local tree
    client_env
    tree=$("${AS[@]}" xwininfo -root -tree 2>&1) || fail "Xwayland on $XD does not answer: $tree"
    XWIN=$(grep -c '("legewort-check"' <<<"$tree")
}

scenario() {
    local compositor=$1
    "start_$compositor"
    fresh_copy "$W/app" "$BIN"
    fresh_copy "$W/other" "$BIN"
    write_ini "$W/other/Data" "Anderes Fenster" "Mai 2024" "3" "-" "0"
    chown -R "$TEST_USER:" "$W/app" "$W/other" 2>/dev/null
    # The AT-SPI probe runs in the same session, without DISPLAY: AT-SPI is found through D-Bus.
    as_user XDG_RUNTIME_DIR="$RT" WAYLAND_DISPLAY="$WD" DBUS_SESSION_BUS_ADDRESS="$BUS"
    PROBE_PREFIX=("${AS[@]}")

    # The platform is left to the program: no QT_QPA_PLATFORM, no -platform.
    client_env
    (cd "$W/app" && exec "${AS[@]}" ./legewort-check >"$DIR/program.log" 2>&1) &
    track $!
    expect "the window shows" 'showing("Wort 1")' 20
    x_windows
    if [ "$compositor" = mutter ]; then
        [ "$XWIN" -ge 1 ] || fail "the program did not choose Xwayland where no data-control is offered"
        note "runs on Xwayland (its X window on $XD)"
    else
        [ "$XWIN" = 0 ] || fail "the program runs on Xwayland though the compositor offers data-control"
        note "runs as a Wayland client"
    fi
    probe press "Wort aus Wertomatik prüfen" || fail "the feed's menu item could not be pressed"
    expect "the feed switched on" 'checked("Wort aus Wertomatik prüfen")'

    client_env QT_QPA_PLATFORM=wayland
    (cd "$W/other" && exec "${AS[@]}" ./legewort-check >"$DIR/other.log" 2>&1) &
    track $!
    if ! MS=$(probe --title "Anderes Fenster" wait --within 10 active 2>"$DIR/probe.err"); then
        probe_failed "another window takes the focus"
    fi
    expect "the program's window has lost the focus" 'not active'

    check_proposals
    note "3 HAUS BAUM MAUS checked ${FIRST_MS} ms after wl-copy"
    note "the next proposal ${MS} ms"
}

if [ "${1:-}" = --scenario ]; then
    NAME=$2 BIN=$3 OUT=$4
    DIR=$OUT/$NAME
    W=$(mktemp -d)
    trap 'end_tracked; rm -rf "$W"' EXIT
    RT=$W/rt
    mkdir -p "$RT" "$W/home/.config" "$W/home/.cache" "$W/home/.local/share" "$W/home/.local/state"
    cp "$HERE/atspi_probe.py" "$HERE/mutter_keyboard.py" "$W/"
    PROBE=$W/atspi_probe.py
    CLIPBOARD_TOOL="wl-copy --foreground" PIDDIR=$W
    if [ "$(id -u)" = 0 ]; then
        chown -R "$TEST_USER:" "$W"
        chmod 755 "$W"
    fi
    chmod 700 "$RT"
    scenario "$NAME"
    exit 0
fi

BIN=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
shift 2
COMPOSITORS=${*:-sway mutter kwin}
for tool in sway mutter kwin_wayland Xwayland wl-copy xwininfo dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        printf 'FAIL wayland: %s is not installed\nwayland: 0 passed, 1 failed\n' "$tool"
        exit 1
    fi
done
need_test_user wayland || exit 1
# shellcheck disable=SC2086
run_all wayland 90 "$0" "$BIN" "$OUT" -- $COMPOSITORS
