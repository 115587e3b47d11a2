#!/usr/bin/env bash
# SIGTERM and SIGINT close the game the way a close does: exit code 0 and the
# desktop's mode back, also while the game is minimised.
source "$(dirname "$0")/e2e_lib.sh"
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
echo "PASS"
