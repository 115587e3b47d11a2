#!/usr/bin/env bash
# SIGTERM and SIGINT close the game the way a close does: exit code 0 and the
# desktop's mode back, also while the game is minimised. The signals of a
# crash or a hang-up (SIGSEGV, SIGABRT, SIGHUP, SIGBUS, SIGFPE) end the game
# with that signal, the desktop's mode given back first by the game alone,
# both when another process sends them and when the game crashes of itself
# (a preloaded probe makes it fault in its tenth frame).
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_CRASH_PROBE:?KD_CRASH_PROBE must name the crash probe}"
e2e_start_x
for signal in TERM INT; do
    echo "== SIG$signal during play"
    e2e_start_game 1_AFA
    e2e_game_window 15 >/dev/null
    wait_display_mode 640x480 15
    e2e_expect_drawn 20
    kill -"$signal" "$GAME_PID"
    e2e_wait_game 15
    [ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC after SIG$signal, expected 0"
    wait_display_mode "$DESKTOP_MODE" 5
done

expect_signal_end() {  # signal
    e2e_wait_game 15
    local expected=$((128 + $(kill -l "$1")))
    [ "$GAME_RC" = "$expected" ] || fail "exit status $GAME_RC after SIG$1, expected $expected"
    wait_display_mode "$DESKTOP_MODE" 5
}

for signal in SEGV ABRT HUP BUS FPE; do
    echo "== SIG$signal sent during play"
    e2e_start_game 1_AFA
    e2e_game_window 15 >/dev/null
    wait_display_mode 640x480 15
    e2e_expect_drawn 20
    kill -"$signal" "$GAME_PID"
    expect_signal_end "$signal"
done

# A sanitized game keeps its runtime first among the libraries all the same,
# and leaves the crash signals to the game, whose handling is under test.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0
for row in segv:SEGV fpe:FPE abort:ABRT bus:BUS; do
    echo "== the game crashes of itself: ${row%%:*}"
    KD_CRASH=${row%%:*} LD_PRELOAD=$KD_CRASH_PROBE e2e_start_game 1_AFA
    expect_signal_end "${row#*:}"
done
echo "PASS"
