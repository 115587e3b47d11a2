#!/usr/bin/env bash
# Kelvadro.exe under Wine at each resolution the launcher can send: the
# display switches to exactly that mode, a frame is drawn, and Escape held
# past the end screen's 1.6 s closes the game with exit code 0 (still running
# after one second of it) and the desktop's mode back.
source "$(dirname "$0")/wine_lib.sh"
wine_prefix
win_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"
for row in 0:800x600 1:640x480 2:800x600 3:1024x768 4:1152x864 5:1280x1024; do
    index=${row%%:*}
    mode=${row#*:}
    echo "== Kelvadro.exe ${index}_AFA -> $mode"
    win_start "$KD_RUN_DIR" Kelvadro.exe "${index}_AFA"
    game=$(win_window Kelvadro 60)
    wait_display_mode "$mode" 30
    win_expect_drawn 30
    win_wait_focus "$game"
    win_wait_moving
    [ "$index" = 3 ] && win_shot game-1024x768
    xdotool keydown Escape
    sleep 1  # within the end screen's 1.6 s, which Escape held must not cut short
    kill -0 "$WIN_PID" 2>/dev/null || { xdotool keyup Escape; fail "the game closed before the end screen's delay"; }
    # Held until the game has ended: the 1.6 s count from its first frame
    # after the key, which a busy machine draws late.
    wait_until '! kill -0 "$WIN_PID" 2>/dev/null' 30 || true  # win_wait says it did not
    xdotool keyup Escape
    win_wait 5
    [ "$WIN_RC" = 0 ] || fail "the game ended with code $WIN_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 10
done
echo "PASS"
