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
pad_file() {
    echo "$*" >"$KD_PAD_FILE.new"
    mv "$KD_PAD_FILE.new" "$KD_PAD_FILE"
}

# The same, and then waits until the probe has played it to the game.
pad() {
    pad_file "$@"
    wait_until 'cmp -s "$KD_PAD_FILE" "$KD_PAD_FILE.played"' 20 ||
        fail "the game did not take the controller's state \"$*\" within 20 s"
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

start_game_with_probe() {
    rm -f "$KD_PAD_FILE.played"
    pad_file none
    export LD_PRELOAD=$KD_PAD_PROBE
    e2e_start_game 2_AFA
    unset LD_PRELOAD
    e2e_game_window 15 >/dev/null
    wait_display_mode 800x600 15
    e2e_expect_drawn 20
    # Away from the game a controller presses nothing.
    e2e_wait_game_focus
    pad pad  # plugged in while the bottle falls
}

expect_closed() {
    e2e_wait_game 5
    [ "$GAME_RC" = 0 ] || fail "the game ended with code $GAME_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 10
}

echo "== B held past the end screen's delay"
start_game_with_probe
pad pad b
sleep 1  # within the end screen's 1.6 s, which B held must not cut short
game_ended && fail "the game closed before the end screen's delay"
wait_until game_ended 30 || true  # expect_closed says it did not
pad_file pad
expect_closed

echo "== B tapped, then Start"
start_game_with_probe
pad pad b
pad pad  # let go as soon as the game has seen it
sleep 2.5  # past the end screen's 1.6 s, which a tap must not close
game_ended && fail "a tap of B closed the game: only a hold past 1.6 s may"
pad pad start
wait_until game_ended 30 || true  # expect_closed says it did not
pad_file pad
expect_closed
echo "PASS"
