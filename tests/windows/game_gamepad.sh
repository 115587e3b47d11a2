#!/usr/bin/env bash
# Kelvadro.exe under Wine with a game controller: a stand-in xinput1_4.dll
# beside the game (loaded in place of Wine's own) plays the controller this
# script writes (tests/gamepad/pad_state_file.h). Plugged in while the bottle
# falls, B held past the end screen's 1.6 s closes the game with exit code 0
# and the desktop's mode back (still running one second into the hold); B
# tapped ends the fall only, and Start then closes the end screen. With no
# XInput DLL at all the game starts and plays on the keyboard.
source "$(dirname "$0")/wine_lib.sh"
: "${KD_XINPUT_STAND_IN:?KD_XINPUT_STAND_IN must name the stand-in xinput1_4.dll}"
wine_prefix
win_start_x
# A run folder of its own, with the stand-in beside the game.
RUN=$TEST_WORK/run
mkdir -p "$RUN"
for f in "$KD_RUN_DIR"/*; do ln -s "$f" "$RUN/"; done
cp "$KD_XINPUT_STAND_IN" "$RUN/xinput1_4.dll"
PAD_FILE=$TEST_WORK/pad
KD_PAD_FILE=$(wine winepath -w "$PAD_FILE" 2>/dev/null | tr -d '\r' | tail -1)
export KD_PAD_FILE
[ -n "$KD_PAD_FILE" ] || fail "winepath gave no Windows path for $PAD_FILE"

# The controller's whole state, replaced in one step: pad [BUTTON...] or none.
pad_file() {
    echo "$*" >"$PAD_FILE.new"
    mv "$PAD_FILE.new" "$PAD_FILE"
}

# The same, and then waits until the stand-in has handed it to the game (an
# empty slot is looked at once a second).
pad() {
    pad_file "$@"
    wait_until 'cmp -s "$PAD_FILE" "$PAD_FILE.played"' 30 ||
        fail "the game did not take the controller's state \"$*\" within 30 s"
}

game_ended() { ! kill -0 "$WIN_PID" 2>/dev/null; }

start_game() {  # folder
    rm -f "$PAD_FILE.played"
    pad_file none
    win_start "$1" Kelvadro.exe 2_AFA
    game=$(win_window Kelvadro 60)
    wait_display_mode 800x600 30
    win_expect_drawn 30
    win_wait_focus "$game"
    win_wait_moving
}

expect_closed() {
    win_wait 5
    [ "$WIN_RC" = 0 ] || fail "the game ended with code $WIN_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 10
}

overrides=$WINEDLLOVERRIDES
export WINEDLLOVERRIDES="$overrides;xinput1_4=n"

echo "== B held past the end screen's delay"
start_game "$RUN"
pad pad  # plugged in while the bottle falls
pad pad b
sleep 1  # within the end screen's 1.6 s, which B held must not cut short
game_ended && fail "the game closed before the end screen's delay"
wait_until game_ended 30 || true  # expect_closed says it did not
pad_file pad
expect_closed

echo "== B tapped, then Start"
start_game "$RUN"
pad pad
pad pad b
pad pad  # let go as soon as the game has seen it
sleep 2.5  # past the end screen's 1.6 s, which a tap must not close
game_ended && fail "a tap of B closed the game: only a hold past 1.6 s may"
pad pad start
wait_until game_ended 30 || true  # expect_closed says it did not
pad_file pad
expect_closed

echo "== no XInput DLL at all"
export WINEDLLOVERRIDES="$overrides;xinput1_4,xinput9_1_0=d"
start_game "$KD_RUN_DIR"
hold_key_until Escape game_ended 30 || true  # expect_closed says it did not
expect_closed
echo "PASS"
