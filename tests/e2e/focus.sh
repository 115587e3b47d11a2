#!/usr/bin/env bash
# Losing the focus to another program gives the desktop its mode back and
# minimises the game; coming back applies the game's mode again and drawing
# goes on; a close afterwards leaves the desktop's mode.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_x
e2e_start_game 3_AFA
game=$(e2e_game_window 15)
wait_display_mode 1024x768 15
e2e_expect_drawn 20

xmessage -name other -title "Other program" "another program" &
other_pid=$!
other=$("$KD_XPROBE" find "Other program" 10) || fail "the other program's window did not appear"
# The other window may still be on its way to the screen: each try activates
# it again and gives the game two seconds to let go of the display.
activate_other() {
    xdotool windowactivate "$other" 2>/dev/null || true
    wait_until '[ "$(display_mode)" = "$DESKTOP_MODE" ]' 2
}
for round in 1 2; do
    echo "== round $round: away"
    wait_until activate_other 20 || true  # the wait below says what the display shows
    wait_display_mode "$DESKTOP_MODE" 10
    wait_until '[ "$("$KD_XPROBE" state "$game")" = Iconic ]' 10 || fail "the game was not minimised"
    echo "== round $round: back"
    xdotool windowactivate "$game" 2>/dev/null || true
    wait_display_mode 1024x768 20
    wait_until '[ "$("$KD_XPROBE" state "$game")" = Normal ]' 10 || fail "the game did not come back"
    e2e_expect_drawn 20
done
kill "$other_pid" 2>/dev/null || true
e2e_close_with_escape
echo "PASS"
