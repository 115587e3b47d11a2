#!/usr/bin/env bash
# Each resolution the launcher can send: the display switches to exactly that
# mode, a frame is drawn, and Escape held closes the game with the desktop's
# mode back.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"
for row in 0:800x600 1:640x480 2:800x600 3:1024x768 4:1152x864 5:1280x1024; do
    index=${row%%:*}
    mode=${row#*:}
    echo "== ${index}_AFA -> $mode"
    e2e_start_game "${index}_AFA"
    e2e_game_window 15 >/dev/null
    wait_display_mode "$mode" 15
    e2e_expect_drawn 20
    e2e_close_with_escape
done
echo "PASS"
