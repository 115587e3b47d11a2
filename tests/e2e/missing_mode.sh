#!/usr/bin/env bash
# A display that does not offer 1152x864: the game says "Nelze změnit
# nastavení obrazovky!" (once at start, once at the first activation), puts
# nothing else in its place, and ends with exit code 0 and the desktop intact.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_x --without-mode 1152x864
xrandr | grep -q ' 1152x864 ' && fail "the server offers 1152x864"
e2e_start_game 4_AFA
boxes=0
# Answers the next box if one comes within 3 s; holds once the game has ended.
answer_boxes() {
    kill -0 "$GAME_PID" 2>/dev/null || return 0
    box=$("$KD_XPROBE" find Chyba 3) || return 1
    [ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the display changed to $(display_mode)"
    boxes=$((boxes + 1))
    e2e_answer_box "$box" Chyba
    return 1
}
wait_until answer_boxes 60 || true  # the wait for the game's end says it did not
e2e_wait_game 15
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
[ $boxes -ge 1 ] || fail "no message box was shown"
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the display was left at $(display_mode)"
echo "PASS ($boxes message boxes)"
