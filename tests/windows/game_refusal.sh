#!/usr/bin/env bash
# Kelvadro.exe under Wine with a ParameterString it cannot play: the message
# box "Chyba" comes up, the display stays as it is and no game window exists;
# Enter on the box ends the program with exit code 1.
source "$(dirname "$0")/wine_lib.sh"
wine_prefix
win_start_x
first=1
for args in "" "2_AF" "9_AFA" "2_A@A"; do
    echo "== Kelvadro.exe \"$args\""
    if [ -z "$args" ]; then win_start "$KD_RUN_DIR" Kelvadro.exe; else win_start "$KD_RUN_DIR" Kelvadro.exe "$args"; fi
    box=$("$KD_XPROBE" find Chyba 60) || fail "no message box for \"$args\""
    [ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the display changed to $(display_mode)"
    "$KD_XPROBE" find Kelvadro 0.1 >/dev/null && fail "a game window exists for \"$args\""
    if [ $first = 1 ]; then wait_window_settled "$box" 30; win_shot game-refused "$box"; first=0; fi
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    win_wait_focus "$box"
    xdotool key Return
    win_wait 30
    [ "$WIN_RC" = 1 ] || fail "exit code $WIN_RC for \"$args\", expected 1"
done
echo "PASS"
