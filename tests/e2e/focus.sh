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
# SDL passes a new keyboard focus on to the game 200 ms after X hands it
# over, and forgets one that leaves sooner: the other program's window,
# which the window manager focuses as it appears, comes once the game's has
# held the keyboard for half a second.
focus_since=""
game_held_keyboard() {
    if [ "$(xdotool getwindowfocus 2>/dev/null || echo 0)" != $(( game )) ]; then
        focus_since=""
        return 1
    fi
    [ -n "$focus_since" ] || focus_since=${EPOCHREALTIME//[^0-9]/}
    [ $(( ${EPOCHREALTIME//[^0-9]/} - focus_since )) -ge 500000 ]
}
wait_until game_held_keyboard 20 || fail "the game's window did not keep the keyboard focus"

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
