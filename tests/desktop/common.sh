# shellcheck shell=bash
# Shared by x11.sh and wayland.sh (sourced, bash): small word lists, reading the program's files,
# the AT-SPI probe with the scenario's verdicts, the processes a scenario starts, and the run of
# every scenario in a process of its own under a time limit.

PY=/usr/bin/python3   # Debian's python, where python3-pyatspi lives

# ---- word lists and settings, written as the program keeps them: Windows-1252, CR LF

rot13() { printf '%s' "$1" | tr 'A-Za-z' 'N-ZA-Mn-za-m'; }

# add_words DATA WORD...: appends each word (upper case, ASCII) to its letter file.
add_words() {
    local data=$1 word code
    shift
    for word in "$@"; do
        code=$(rot13 "$word")
        printf '%s\r\n' "$code" >>"$data/${code:0:1}.txt"
    done
}

# write_ini DATA TITLE DATE COUNT VIEW ENTRY_INDEX: the 21 quoted items; 6 to 21 hold texts of their
# own, so that a save that loses or moves one shows.
write_ini() {
    local data=$1 i
    {
        printf '"%s"\r\n' "$2" "$3" "$4" "$5" "$6"
        for i in $(seq 6 21); do printf '"Feld %d"\r\n' "$i"; done
    } >"$data/legewort.ini"
}

# ini_item DATA N: item N without its quotes and line end.
ini_item() { sed -n "${2}p" "$1/legewort.ini" | tr -d '\r' | sed 's/^"\(.*\)"$/\1/'; }

# fresh_copy DIR APP_DIR: the program and a Data folder of its own with HAUS, BAUM and MAUS.
fresh_copy() {
    mkdir -p "$1/Data"
    cp "$2/legewort-check" "$1/"
    add_words "$1/Data" HAUS BAUM MAUS
    write_ini "$1/Data" "Legewort-Check" "Mai 2024" "3" "-" "0"
}

# ---- verdicts of a scenario: it ends at the first check that fails

# fail MESSAGE: the scenario has failed; the reason goes to the summary line.
fail() {
    printf '%s\n' "$*" >"$DIR/reason"
    exit 1
}

# note TEXT: a measurement or remark for the scenario's PASS line.
note() { printf '%s; ' "$*" >>"$DIR/detail"; }

# probe ARGS...: atspi_probe.py in the program's session; PROBE_PREFIX runs it as another user.
probe() { "${PROBE_PREFIX[@]}" "$PY" "$PROBE" "$@"; }

# expect WHAT EXPR [SECONDS]: EXPR must come to hold within SECONDS (default 3); MS is the time
# it took, in milliseconds.
# shellcheck disable=SC2034  # MS is for the caller
expect() {
    MS=$(probe wait --within "${3:-3}" "$2" 2>"$DIR/probe.err") || probe_failed "$1"
}

# expect_after WHAT SHELL EXPR SECONDS: runs SHELL, then EXPR must hold within SECONDS, counted
# from just before SHELL (MS).
# shellcheck disable=SC2034  # MS is for the caller
expect_after() {
    MS=$(probe wait --within "$4" --run "$2" "$3" 2>"$DIR/probe.err") || probe_failed "$1"
}

probe_failed() {
    cp "$DIR/probe.err" "$DIR/state"
    fail "$1: $(head -1 "$DIR/probe.err")"
}

# steady WHAT SECONDS EXPR: EXPR must hold at every look for SECONDS.
steady() {
    probe hold "$2" "$3" 2>"$DIR/probe.err" || probe_failed "$1"
}

# The clipboard, as the word-finder fills it: CLIPBOARD_TOOL reads the text on its input and owns
# the clipboard in the foreground until another copy takes it; PIDDIR is where its id is kept.
COPIES=0
next_copy() {
    local pidfile=$PIDDIR/copy.$((++COPIES)).pid
    track_file "$pidfile"
    COPY_COMMAND="printf '%s' '$1' | $CLIPBOARD_TOOL >/dev/null 2>&1 & echo \$! >$pidfile"
}

# copy_and_expect TEXT EXPR: EXPR must hold within 2 s of copying TEXT (MS).
copy_and_expect() {
    next_copy "$1"
    expect_after "\"$1\" copied" "$COPY_COMMAND" "$2" 2
}

# copy_and_keep TEXT SECONDS EXPR: EXPR must hold for SECONDS after copying TEXT.
copy_and_keep() {
    next_copy "$1"
    probe hold --run "$COPY_COMMAND" "$2" "$3" 2>"$DIR/probe.err" ||
        probe_failed "\"$1\" copied again"
}

# The feed's checks, the same on every desktop, once the feed is on and another window has the
# focus: a proposal is checked at once (FIRST_MS), the same text copied again after a reset is not,
# a new one is (MS). EXTRA: more that must hold with the new one.
check_proposals() {
    local extra=${1:-True}
    local empty='verdict is None and all(text("Wort %d" % i) == "" for i in range(1, 6))'
    copy_and_expect "3 HAUS BAUM MAUS " '[text("Wort 1"), text("Wort 2"), text("Wort 3")] ==
        ["HAUS", "BAUM", "MAUS"] and verdict == "alle Wörter sind erlaubt" and showing("Ampel grün")'
    FIRST_MS=$MS
    probe press "Neu (Enter)" || fail "NEU could not be pressed"
    expect "NEU pressed" "$empty"
    steady "the same clipboard text is not checked again" 2.5 "$empty"
    copy_and_keep "3 HAUS BAUM MAUS " 2 "$empty"
    copy_and_expect "2 HAUS QQQQ " '[text("Wort 1"), text("Wort 2")] == ["HAUS", "QQQQ"] and
        not showing("Wort 3") and showing("Ampel rot") and
        verdict == "mindestens ein Wort ist nicht erlaubt: Wort 2 \"QQQQ\"" and '"$extra"
}

# ---- processes: each one a scenario starts is tracked and ended by its id on the way out

PIDS=()
track() { PIDS+=("$1"); }
# track_file FILE: the process whose id a command started elsewhere writes to FILE, in its place
# among the others
track_file() { PIDS+=("@$1"); }
end_tracked() {
    local p i
    # Latest first, each given a moment to end: a wrapper such as dbus-run-session cleans up
    # after the command it runs only when it sees that command end.
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        p=${PIDS[i]}
        if [ "${p:0:1}" = @ ]; then
            [ -s "${p:1}" ] || continue
            p=$(cat "${p:1}")
        fi
        kill "$p" 2>/dev/null || continue
        wait_gone "$p" 2 || kill -KILL "$p" 2>/dev/null
    done
    wait 2>/dev/null
    PIDS=()
}

# start_openbox LOG: openbox on $DISPLAY, true once it manages the screen. The X server must
# answer first, and openbox is started again when it gives up at once: a server that has only
# just come up on a display number the previous one left can refuse the first client.
start_openbox() {
    local attempt wm tries
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.05
    done
    for attempt in 1 2 3; do
        openbox >>"$1" 2>&1 &
        wm=$!
        track "$wm"
        for tries in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            wait_gone "$wm" 0 && break
            sleep 0.1
        done
        echo "attempt $attempt of 3 failed" >>"$1"
    done
    return 1
}

# wait_gone PID SECONDS: true once the process has ended (a child of this shell that ended but
# was not waited for counts as ended).
wait_gone() {
    local tries=$(($2 * 20))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(ps -o stat= -p "$1" 2>/dev/null)" = Z ] && return 0
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && return 1
        sleep 0.05
    done
    return 0
}

# wait_file FILE SECONDS: true once FILE is there and not empty.
wait_file() {
    local end=$((SECONDS + $2))
    until [ -s "$1" ]; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.05
    done
}

# own_home DIR: HOME and every XDG folder of this shell and what it starts lie in DIR, so that
# nothing a run starts (openbox, dconf, AT-SPI, the programs) writes into the user's own.
own_home() {
    mkdir -p "$1/.config" "$1/.cache" "$1/.local/share" "$1/.local/state" "$1/runtime"
    chmod 700 "$1/runtime"
    export HOME=$1 XDG_CONFIG_HOME=$1/.config XDG_CACHE_HOME=$1/.cache \
        XDG_DATA_HOME=$1/.local/share XDG_STATE_HOME=$1/.local/state XDG_RUNTIME_DIR=$1/runtime
}

# The user the Wayland compositors and their clients run as when the tests run as root (sway
# refuses root). scripts/install-deps.sh makes it once; the runs never change the system.
TEST_USER=legewort-e2e

# need_test_user GROUP: false, with a FAIL line, when the tests run as root and the user is
# missing.
need_test_user() {
    if [ "$(id -u)" = 0 ] && ! id "$TEST_USER" >/dev/null 2>&1; then
        printf 'FAIL %s: the user %s is missing; scripts/install-deps.sh sway makes it\n%s: 0 passed, 1 failed\n' \
            "$1" "$TEST_USER" "$1"
        return 1
    fi
}

# ---- the run of all scenarios

# run_all GROUP LIMIT SCRIPT ARGS... -- SCENARIO...: each scenario as "SCRIPT --scenario NAME
# ARGS...", in a process group of its own that is ended after LIMIT seconds. Prints
# PASS/FAIL/SKIP lines and "GROUP: N passed, N failed, N skipped"; false if any failed. A scenario
# skips (exit 3) only when a program it needs is installed but cannot start here at all; with
# CI=true that is a failure too, so that no coverage vanishes from a green run.
run_all() {
    local group=$1 limit=$2 script=$3 name rc dir start
    shift 3
    local args=()
    while [ "$1" != -- ]; do args+=("$1"); shift; done
    shift
    local passed=0 failed=0 skipped=0
    for name in "$@"; do
        dir=$OUT/$name
        rm -rf "$dir"
        mkdir -p "$dir"
        start=$SECONDS
        timeout -k 5 "$limit" "$script" --scenario "$name" "${args[@]}" >"$dir/run.log" 2>&1
        rc=$?
        case $rc in
            0)
                echo "PASS $group $name ($((SECONDS - start)) s)$(sed 's/^/: /; s/; $//' "$dir/detail" 2>/dev/null)"
                passed=$((passed + 1)) ;;
            3)
                if [ "${CI:-}" = true ]; then
                    echo "FAIL $group $name: skipped, which CI=true does not allow: $(cat "$dir/reason" 2>/dev/null)"
                    failed=$((failed + 1))
                else
                    echo "SKIP $group $name: $(cat "$dir/reason" 2>/dev/null)"
                    skipped=$((skipped + 1))
                fi ;;
            *)
                if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
                    echo "FAIL $group $name: no end within $limit s"
                else
                    echo "FAIL $group $name ($((SECONDS - start)) s): $(cat "$dir/reason" 2>/dev/null || echo "exit $rc")"
                fi
                [ -s "$dir/state" ] && sed 's/^/    /' "$dir/state" | head -60
                tail -5 "$dir/run.log" | sed 's/^/    log: /'
                failed=$((failed + 1)) ;;
        esac
    done
    echo "$group: $passed passed, $failed failed, $skipped skipped"
    [ "$failed" = 0 ]
}
