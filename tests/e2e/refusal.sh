#!/usr/bin/env bash
# A ParameterString the game cannot play: the message box "Chyba" comes up,
# the display stays as it is, and OK ends the program with exit code 1.
# Without a display the message goes to standard error.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_x
for args in "" "2_AFA " "2_AF" "2_AFAA" "9_AFA" "2_A@A"; do
    echo "== Kelvadro \"$args\""
    if [ -z "$args" ]; then e2e_start_game; else e2e_start_game "$args"; fi
    box=$("$KD_XPROBE" find Chyba 15) || fail "no message box for \"$args\""
    [ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the display changed to $(display_mode)"
    "$KD_XPROBE" find Kelvadro 0.1 >/dev/null && fail "a game window exists for \"$args\""
    e2e_answer_box "$box" Chyba
    e2e_wait_game 10
    [ "$GAME_RC" = 1 ] || fail "exit code $GAME_RC for \"$args\", expected 1"
done

echo "== no display"
e2e_expect_refusal_without_display "Chyba: Chybné parametry programu - spusťte KDSetup.exe"
echo "PASS"
