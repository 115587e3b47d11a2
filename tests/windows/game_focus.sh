#!/usr/bin/env bash
# Kelvadro.exe under Wine losing the focus to another program: the desktop's
# mode comes back and the game is minimised; coming back applies the game's
# mode again and drawing goes on; twice, then Escape closes it with code 0.
source "$(dirname "$0")/wine_lib.sh"
wine_prefix
win_start_x
win_start "$KD_RUN_DIR" Kelvadro.exe 3_AFA
game=$(win_window Kelvadro 60)
wait_display_mode 1024x768 30
win_expect_drawn 30
win_wait_focus "$game"
win_wait_moving

xmessage -name other -title "Other program" "another program" &
other_pid=$!
other=$("$KD_XPROBE" find "Other program" 10) || fail "the other program's window did not appear"
for round in 1 2; do
    echo "== round $round: away"
    xdotool windowactivate "$other" 2>/dev/null || true
    wait_display_mode "$DESKTOP_MODE" 20
    wait_until '[ "$("$KD_XPROBE" state "$game")" = Iconic ]' 10 || fail "the game was not minimised"
    if [ $round = 2 ]; then
        # Gone before the game comes back, so its going moves no focus.
        kill "$other_pid" 2>/dev/null || true
        "$KD_XPROBE" gone "Other program" 10 || fail "the other program did not go"
    fi
    echo "== round $round: back"
    xdotool windowactivate "$game" 2>/dev/null || true
    wait_display_mode 1024x768 20
    [ "$("$KD_XPROBE" state "$game")" = Normal ] || fail "the game did not come back"
    win_expect_drawn 30
    win_wait_focus "$game"
    win_wait_moving
done
sleep 0.5  # a moment in which nothing may happen: the mode must stay
[ "$(display_mode)" = 1024x768 ] || fail "the game lost its mode again"
hold_key_until Escape '! kill -0 "$WIN_PID" 2>/dev/null' 30 || true  # win_wait says it did not
win_wait 5
[ "$WIN_RC" = 0 ] || fail "the game ended with code $WIN_RC, expected 0"
wait_display_mode "$DESKTOP_MODE" 10
echo "PASS"
