#!/usr/bin/env bash
# A game controller in the real game: SDL's virtual joystick, plugged in while
# the game runs by a preloaded probe and pressed as this script writes its
# state (tests/gamepad/pad_state_file.h). B held past the end screen's 1.6 s
# ends the fall and closes the game with exit code 0 and the desktop's mode
# back, as Escape does (still running one second into the hold); B tapped ends
# the fall only, and Start then closes the end screen.
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_PAD_PROBE:?KD_PAD_PROBE must name the controller probe}"
e2e_start_x
export KD_PAD_FILE=$TEST_WORK/pad
# A sanitized game keeps its runtime first among the libraries all the same.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

# The controller's whole state, replaced in one step: pad [BUTTON...] or none.
pad() {
    echo "$*" >"$KD_PAD_FILE.new"
    mv "$KD_PAD_FILE.new" "$KD_PAD_FILE"
}

start_game_with_probe() {
    pad none
    export LD_PRELOAD=$KD_PAD_PROBE
    e2e_start_game 2_AFA
    unset LD_PRELOAD
    e2e_game_window 15 >/dev/null
    wait_display_mode 800x600 15
    e2e_expect_drawn 20
    pad pad  # plugged in while the bottle falls
    sleep 1
}

expect_closed() {
    e2e_wait_game 20
    [ "$GAME_RC" = 0 ] || fail "the game ended with code $GAME_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 5
}

echo "== B held past the end screen's delay"
start_game_with_probe
pad pad b
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game closed before the end screen's delay"
sleep 1.5
pad pad
expect_closed

echo "== B tapped, then Start"
start_game_with_probe
pad pad b
sleep 0.3
pad pad
sleep 2.5
kill -0 "$GAME_PID" 2>/dev/null || fail "a tap of B closed the game: only a hold past 1.6 s may"
pad pad start
sleep 0.5
pad pad
expect_closed
echo "PASS"
