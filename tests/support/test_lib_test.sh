#!/usr/bin/env bash
# The test scripts' shell library, test_lib.sh:
#   - the clean-up stack: newest first, the script's exit status kept
#     whatever the clean-ups do, on_failure only on a failure, the words of
#     a command kept as given, a function reading the state at exit, their
#     output kept when the script fails inside `call >/dev/null`; fail's
#     one line;
#   - wait_until: back as soon as the condition holds, not before the
#     deadline when it never does, the condition tried at least once and in
#     the caller's shell;
#   - processes waited for with their exit code, and stopped, by KILL when
#     TERM is ignored;
#   - memcheck_verdict on a table of logs.
#   test_lib_test.sh xvfb: start_xvfb gives a display that answers, and the
#   server goes with the script.
source "$(dirname "$0")/test_lib.sh"
LIB=$TEST_LIB_DIR/test_lib.sh
make_work_folder test-lib

now() { echo "${EPOCHREALTIME//[^0-9]/}"; }
# Milliseconds since the microsecond time $1.
since() { echo $(( ($(now) - $1) / 1000 )); }

# A script that sources the library: its exit status and its whole output
# (standard error too) must be what the case expects.
script_case() {  # name, status, output, script
    local output status=0
    output=$(bash -c "source $(printf %q "$LIB"); $4" 2>&1) || status=$?
    [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2; it said:$(printf '\n%s' "$output")"
    [ "$output" = "$3" ] || fail "$1: it said:$(printf '\n%s' "$output")$(printf '\nexpected:\n%s' "$3")"
    echo "ok: $1"
}

xvfb_cases() {
    local out
    out=$(bash -c "source $(printf %q "$LIB")
                   start_xvfb 640x480x24
                   echo \$XVFB_PID; xdotool getdisplaygeometry" 2>&1) ||
        fail "a script with start_xvfb failed: $out"
    local pid=${out%%$'\n'*}
    [ "${out#*$'\n'}" = "640 480" ] || fail "Xvfb's screen is \"${out#*$'\n'}\", expected 640 480"
    kill -0 "$pid" 2>/dev/null && fail "Xvfb ($pid) still runs after its script ended"
    echo "ok: start_xvfb: a 640x480 display, gone with its script"
}

if [ "${1:-}" = xvfb ]; then
    xvfb_cases
    echo PASS
    exit 0
fi

echo "== the clean-up stack and fail"
script_case "newest first, the failing status kept" 7 $'second\nfirst' \
    'on_exit echo first; on_exit echo second; exit 7'
script_case "a clean-up that fails or exits stops no other and leaves the status" 0 $'first\nlast' \
    'on_exit echo last; on_exit exit 3; on_exit false; on_exit echo first'
script_case "fail: one line, status 1, on_failure and on_exit run" 1 \
    $'FAIL: the window did not appear\nfailure only\ncleaned' \
    'on_exit echo cleaned; on_failure echo "failure only"; fail "the window did not appear"; echo after'
script_case "a command failing under errexit: its status, the clean-ups run" 4 $'cleaned\nfailure only' \
    'on_failure echo "failure only"; on_exit echo cleaned; sh -c "exit 4"; echo after'
script_case "a failure inside a call with its output thrown away is still told" 1 \
    $'FAIL: no window\nthe game said' \
    'on_failure echo "the game said"; find_window() { fail "no window"; }; find_window >/dev/null'
script_case "on_failure is silent when the script passes" 0 $'done\ncleaned' \
    'on_failure echo failed; on_exit echo cleaned; echo done'
script_case "a command keeps its words as given" 0 $'[two  words]\n[$HOME; echo no]' \
    "on_exit printf '[%s]\n' 'two  words' '\$HOME; echo no'"
script_case "a function reads the state at exit" 0 'the game is 42' \
    'game=""; show() { echo "the game is $game"; }; on_exit show; game=42'
script_case "wait_until refuses a time-out that is not a number" 1 \
    'FAIL: wait_until: "10s" is not a number of seconds' 'wait_until true 10s'

echo "== wait_until"
# Generous upper bounds: the machine may be busy. The lower bounds are exact.
rm -f "$TEST_WORK/flag"
(sleep 0.5; touch "$TEST_WORK/flag") &
start=$(now)
wait_until '[ -e "$TEST_WORK/flag" ]' 20 || fail "wait_until missed a condition that came to hold"
took=$(since "$start")
[ "$took" -ge 400 ] && [ "$took" -lt 5000 ] || fail "a condition that held after 0.5 s took $took ms"
echo "ok: back $took ms after a condition held at 0.5 s, of 20 s"

for row in 0.3:300 1:1000; do
    limit=${row%:*} want=${row#*:}
    start=$(now)
    if wait_until false "$limit"; then fail "wait_until false $limit held"; fi
    took=$(since "$start")
    [ "$took" -ge "$want" ] && [ "$took" -lt $((want + 4000)) ] ||
        fail "wait_until false $limit gave up after $took ms, expected $want"
    echo "ok: wait_until false $limit: 1 after $took ms"
done

tries=0
wait_until 'tries=$((tries + 1)); [ $tries -ge 3 ]' 10 || fail "a condition true on its third try never held"
[ "$tries" = 3 ] || fail "the condition was tried $tries times, expected 3 (once more after it held?)"
tries=0
wait_until 'tries=$((tries + 1))' 0 || fail "a true condition with no time failed"
[ "$tries" = 1 ] || fail "with no time the condition was tried $tries times, expected 1"
# The caller's variables, even ones named as a wait would name its own.
deadline=mine end=mine condition=mine
wait_until '[ "$deadline $end $condition" = "mine mine mine" ]' 0 ||
    fail "the condition did not see the caller's variables"
echo "ok: tried until it held, at least once, in the caller's shell"

echo "== processes"
(exit 3) &
wait_process $! 10 || fail "a process that ended at once still ran after 10 s"
[ "$PROCESS_STATUS" = 3 ] || fail "the process's exit code came back as $PROCESS_STATUS, expected 3"
sleep 30 &
sleeper=$!
if wait_process "$sleeper" 0.3; then fail "a sleep of 30 s ended within 0.3 s"; fi
stop_process "$sleeper"
kill -0 "$sleeper" 2>/dev/null && fail "stop_process left a sleep running"
# (TERM goes out once the subshell ignores it: sent before its trap, it
# would end the subshell at once, which says nothing of stop_process)
rm -f "$TEST_WORK/ignoring"
(trap '' TERM; touch "$TEST_WORK/ignoring"; exec sleep 30) &
stubborn=$!
wait_until '[ -e "$TEST_WORK/ignoring" ]' 20 || fail "the process that ignores TERM never started"
start=$(now)
stop_process "$stubborn" 0.5
took=$(since "$start")
wait_process "$stubborn" 5 2>/dev/null || fail "a process that ignores TERM outlived stop_process"
[ "$took" -ge 500 ] || fail "stop_process sent KILL after $took ms, before the 0.5 s it gives"
echo "ok: exit codes handed back; TERM, then KILL after 0.5 s"

echo "== memcheck_verdict"
clean='==1== definitely lost: 0 bytes in 0 blocks
==1== ERROR SUMMARY: 0 errors from 0 contexts (suppressed: 12 from 3)'
leak='==1== definitely lost: 1,024 bytes in 2 blocks
==1== ERROR SUMMARY: 0 errors from 0 contexts (suppressed: 0 from 0)'
bad='==1== ERROR SUMMARY: 0 errors from 0 contexts (suppressed: 0 from 0)
==1== Invalid read of size 4
==1== ERROR SUMMARY: 3 errors from 1 contexts (suppressed: 0 from 0)'
# Each row: the log, the exit code, what the verdict must say.
while IFS='|' read -r name code said; do
    case $name in clean) log=$clean ;; leak) log=$leak ;; bad) log=$bad ;; *) log="" ;; esac
    printf '%s\n' "$log" >"$TEST_WORK/memcheck.log"
    status=0
    [ -z "$said" ] || status=1
    script_case "memcheck_verdict: $name log, exit code $code" "$status" "$said" \
        "memcheck_verdict $(printf %q "$TEST_WORK/memcheck.log") $code 'the game'"
done <<'ROWS'
clean|0|
clean|99|FAIL: the game under memcheck ended with 99 (99: memcheck found errors)
leak|0|FAIL: 1,024 bytes definitely lost
bad|99|FAIL: the game under memcheck ended with 99 (99: memcheck found errors)
bad|0|FAIL: memcheck found 3 errors
empty|0|FAIL: memcheck wrote no summary
ROWS
script_case "memcheck_verdict: the suppressed errors are handed on" 0 12 \
    "printf '%s\n' $(printf %q "$clean") >$(printf %q "$TEST_WORK/clean.log"); memcheck_verdict $(printf %q "$TEST_WORK/clean.log") 0 game; echo \"\$MEMCHECK_SUPPRESSED\""
echo PASS
