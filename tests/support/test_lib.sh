# The shell library of every test script:
#   fail MESSAGE...            one line "FAIL: MESSAGE" and exit code 1
#   on_exit COMMAND...         pushes a clean-up; at exit they run newest first
#   on_failure COMMAND...      the same, run only when the script fails
#   wait_until CONDITION SECONDS
#                              0 as soon as CONDITION holds, 1 at the deadline
#   wait_process PID SECONDS   waits for a background process to end
#   stop_process PID [SECONDS] TERM, then KILL if it is still there
#   start_xorg [OPTIONS]       the Xorg dummy server of tests/e2e/xserver.sh
#   start_xvfb [WxHxDEPTH]     a private Xvfb server
#   display_mode, wait_display_mode MODE SECONDS, DESKTOP_MODE
#   hold_key KEY SECONDS       a key held as a player holds it
#   hold_key_until KEY CONDITION SECONDS
#                              a key held until CONDITION holds, then let go
#   wait_window_focus WINDOW SECONDS
#                              waits until the window has the keyboard
#   keys_change_window WINDOW SECONDS KEY...
#                              keys typed, then waits until the window shows
#                              something else
#   wait_window_settled WINDOW SECONDS
#                              waits until the window is drawn in full
#   look_at WINDOW NAME, looks_differ NAME NAME
#                              a picture of the window (0: the screen) kept
#                              as NAME; whether two such pictures differ
#   make_work_folder NAME      the script's own folder, TEST_WORK
#   share_file FILE            a copy a player other than root can read
#   share_lsan_suppressions    LSAN_OPTIONS' suppressions, the same
#   memcheck_verdict LOG RC WHAT
#                              memcheck's verdict on a run of WHAT that ended
#                              with RC: fails on errors, a definite leak, no
#                              summary or RC; sets MEMCHECK_SUPPRESSED
#
#   source "<tests>/support/test_lib.sh"
#
# The script runs with errexit, nounset and pipefail, and sets no EXIT trap of
# its own: whatever it starts or changes that must be undone, it pushes with
# on_exit right where it does it, so the clean-ups run in the reverse order
# however the script ends, and the script's exit status is kept.
set -euo pipefail

# Sourced twice, the library would start a second, empty stack.
if declare -F on_exit >/dev/null; then
    return 0
fi

TEST_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TEST_XSERVER=$(cd "$TEST_LIB_DIR/../e2e" && pwd)/xserver.sh
# The Xorg dummy server's own mode, which the games give back when they end.
DESKTOP_MODE=1280x1024

fail() {  # message...
    echo "FAIL: $*" >&2
    exit 1
}

# ---------------------------------------------------------------- clean-up

TEST_CLEANUPS=()
# The script's exit status, for the clean-ups to read.
EXIT_STATUS=0

# Each command is kept as its words were given (quoted once, expanded never
# again); a clean-up that must read the script's state at exit is a function.
on_exit() {  # command...
    local command
    printf -v command '%q ' "$@"
    TEST_CLEANUPS+=("$command")
}

on_failure() {  # command...
    local command
    printf -v command '%q ' "$@"
    TEST_CLEANUPS+=("[ \"\$EXIT_STATUS\" = 0 ] || $command")
}

# Each clean-up runs in a subshell with errexit off: one that fails, or
# even exits, leaves the others to run and the script's status as it was.
# What they say goes to standard error: a failure inside a call whose output
# the script throws away (`e2e_game_window >/dev/null`) ends the script with
# that redirection still in force.
test_lib_run_cleanups() {
    EXIT_STATUS=$?
    set +e
    local i
    for (( i = ${#TEST_CLEANUPS[@]} - 1; i >= 0; i-- )); do
        ( eval "${TEST_CLEANUPS[i]}" ) >&2
    done
    exit "$EXIT_STATUS"
}
trap test_lib_run_cleanups EXIT

# ------------------------------------------------------------------- waits

# Runs CONDITION (a command line, with eval in this shell, so it sees the
# caller's variables and may set them) about every 0.1 s until it holds: 0
# then, 1 once SECONDS (whole or with a fraction, "2.5") have passed. It is
# tried at least once.
#   wait_until '[ "$(display_mode)" = 800x600 ]' 10 || fail "..."
wait_until() {  # condition, seconds
    [[ $2 =~ ^([0-9]+)(\.([0-9]*))?$ ]] || fail "wait_until: \"$2\" is not a number of seconds"
    # In microseconds; EPOCHREALTIME's point may be a comma.
    local test_lib_condition=$1 test_lib_fraction=${BASH_REMATCH[3]}000000 test_lib_deadline
    test_lib_deadline=$(( ${EPOCHREALTIME//[^0-9]/} + 10#${BASH_REMATCH[1]} * 1000000
                          + 10#${test_lib_fraction:0:6} ))
    until eval "$test_lib_condition"; do
        [ "${EPOCHREALTIME//[^0-9]/}" -lt "$test_lib_deadline" ] || return 1
        sleep 0.1
    done
}

# Waits for a background process of this shell to end; its exit code goes to
# PROCESS_STATUS. 1 if it still runs after SECONDS.
PROCESS_STATUS=""
wait_process() {  # pid, seconds
    wait_until "! kill -0 $1 2>/dev/null" "$2" || return 1
    PROCESS_STATUS=0
    wait "$1" || PROCESS_STATUS=$?
}

stop_process() {  # pid, seconds it gets to end on TERM (5)
    kill -TERM "$1" 2>/dev/null || return 0
    wait_until "! kill -0 $1 2>/dev/null" "${2:-5}" || kill -KILL "$1" 2>/dev/null || true
}

# The processes named NAME that a script started with KD_E2E_MARK=MARK in
# their environment (inherited through the dialog and its watcher), so no
# other game or dialog on the machine is mistaken for them; one pid a line.
marked_processes() {  # name, mark
    local p
    for p in $(pgrep -x "$1" || true); do
        tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "KD_E2E_MARK=$2" && echo "$p"
    done
    return 0
}

# ---------------------------------------------------------------- X servers

# The Xorg dummy server: real display modes, a window manager (options as
# xserver.sh takes them). DISPLAY names it; it stops when the script ends. No
# server is a failure, never a skip.
start_xorg() {  # xserver.sh's options...
    local display
    display=$("$TEST_XSERVER" start "$@") || fail "the Xorg dummy server did not start"
    on_exit "$TEST_XSERVER" stop "$display"
    export DISPLAY=$display
}

# A private Xvfb server on a free display; DISPLAY names it and XVFB_PID is
# its process. It stops when the script ends.
XVFB_PID=""
start_xvfb() {  # screen, WxHxDEPTH (1024x768x24)
    command -v Xvfb >/dev/null || fail "Xvfb is not installed (tools/install-deps.sh)"
    local folder
    folder=$(mktemp -d /tmp/kd-xvfb-XXXXXX)
    on_exit rm -rf "$folder"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset \
        3>"$folder/display" >"$folder/log" 2>&1 </dev/null &
    XVFB_PID=$!
    on_exit stop_process "$XVFB_PID"
    wait_until "[ -s $folder/display ] || ! kill -0 $XVFB_PID 2>/dev/null" 15
    [ -s "$folder/display" ] || { tail -5 "$folder/log" >&2; fail "Xvfb did not start"; }
    export DISPLAY=:$(head -n1 "$folder/display")
}

# The display's mode as xrandr shows it, "1280x1024".
display_mode() { xrandr 2>/dev/null | awk '/\*/ {print $1; exit}'; }

wait_display_mode() {  # mode, seconds
    wait_until "[ \"\$(display_mode)\" = $1 ]" "$2" ||
        fail "the display shows $(display_mode), expected $1 within $2 s"
}

hold_key() {  # key, seconds
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# A hold that lasts as long as the program needs to see it, however slowly a
# busy machine lets it run: down until CONDITION holds (wait_until's), then
# up. wait_until's status.
hold_key_until() {  # key, condition, seconds
    local test_lib_held=0
    xdotool keydown "$1"
    wait_until "$2" "$3" || test_lib_held=1
    xdotool keyup "$1"
    return $test_lib_held
}

# A key goes to the window that has the keyboard: one typed before the window
# manager hands it over goes elsewhere. WINDOW is an id as xdotool or
# kd_e2e_xprobe prints it.
wait_window_focus() {  # window, seconds
    wait_until "[ \"\$(xdotool getwindowfocus 2>/dev/null || echo 0)\" = $(( $1 )) ]" "$2" ||
        fail "the window $1 did not get the keyboard focus within $2 s"
}

# What a window (0: the screen) shows, as kd_e2e_xprobe (KD_XPROBE) sees it:
# a picture of it in the work folder, and two such pictures compared.
look_at() {  # window, name
    "$KD_XPROBE" shot "$TEST_WORK/look-$2.png" "$1" 2>/dev/null
}
looks_differ() { ! cmp -s "$TEST_WORK/look-$1.png" "$TEST_WORK/look-$2.png"; }

# Types the keys (xdotool's names) into the window that has the keyboard and
# waits until WINDOW shows something else: it has taken them.
keys_change_window() {  # window, seconds, key...
    local test_lib_window=$1 test_lib_seconds=$2
    shift 2
    look_at "$test_lib_window" before || fail "no picture of the window $test_lib_window"
    xdotool key --clearmodifiers "$@"
    wait_until 'look_at "$test_lib_window" after && looks_differ before after' \
        "$test_lib_seconds" || fail "the window did not change within $test_lib_seconds s of the keys $*"
}

# One look for wait_window_settled: holds when the window is painted and
# shows what it showed at the look before.
test_lib_settled_look() {  # window
    "$KD_XPROBE" painted "$1" 0 && look_at "$1" now || return 1
    [ -f "$TEST_WORK/look-settled.png" ] && ! looks_differ settled now && return 0
    mv -f "$TEST_WORK/look-now.png" "$TEST_WORK/look-settled.png"
    return 1
}

# Waits until the window is on the screen, painted, and shows the same
# picture at two looks in a row: drawn in full, for a screenshot.
wait_window_settled() {  # window, seconds
    rm -f "$TEST_WORK/look-settled.png"
    wait_until "test_lib_settled_look $1" "$2" || fail "the window $1 was not drawn in full within $2 s"
}

# ---------------------------------------------------------------- memcheck

# The one reading of a memcheck log (valgrind --leak-check=full -s
# --error-exitcode=99): its last summary must show no error and no byte
# definitely lost, and the program must have ended with 0. What the
# suppressions hid, in the system's libraries, is left in MEMCHECK_SUPPRESSED.
MEMCHECK_SUPPRESSED=0
memcheck_verdict() {  # log, exit code, what ran
    local log=$1 code=$2 what=$3 errors definite
    errors=$(awk '/ERROR SUMMARY:/ {print $4}' "$log" | tail -1)
    definite=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -1)
    MEMCHECK_SUPPRESSED=$(sed -n 's/.*ERROR SUMMARY:.*suppressed: \([0-9,]*\) from.*/\1/p' "$log" | tail -1)
    MEMCHECK_SUPPRESSED=${MEMCHECK_SUPPRESSED:-0}
    [ -n "$errors" ] || fail "memcheck wrote no summary"
    [ "$code" = 0 ] || fail "$what under memcheck ended with $code (99: memcheck found errors)"
    [ "$errors" = 0 ] || fail "memcheck found $errors errors"
    [ "${definite:-0}" = 0 ] || fail "$definite bytes definitely lost"
}

# ------------------------------------------------------------------- files

# A fresh folder /tmp/kd-NAME-XXXXXX in TEST_WORK, removed at exit after
# everything pushed later (the processes that write there) is undone.
TEST_WORK=""
make_work_folder() {  # name
    TEST_WORK=$(mktemp -d "/tmp/kd-$1-XXXXXX")
    on_exit rm -rf "$TEST_WORK"
}

# What a script hands to a player other than root goes to a folder that player
# can read: the checkout and the build may lie in root's own home.
share_file() {  # file; prints the path of a copy anyone can read
    local shared=$TEST_WORK/shared
    mkdir -p "$shared"
    chmod 755 "$TEST_WORK" "$shared"
    cp "$1" "$shared/"
    chmod a+rX "$shared/$(basename "$1")"
    echo "$shared/$(basename "$1")"
}

# LeakSanitizer reads its suppressions in every process it watches, as the
# user that process runs as: LSAN_OPTIONS is made to name a shared copy.
share_lsan_suppressions() {
    if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
        local file=${BASH_REMATCH[2]}
        LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$file/suppressions=$(share_file "$file")}
        export LSAN_OPTIONS
    fi
}
