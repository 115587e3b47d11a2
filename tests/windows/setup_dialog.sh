#!/usr/bin/env bash
# KDSetup.exe under Wine, driven with real key presses as a player would:
# the dialog comes up on its first page, its five pages are photographed
# (the fifth with falls kept by the falls library and a file that is none),
# Tab walks to "Nová hra" and Space starts the game beside it with the
# right five characters (a stand-in that records its command line, then the
# real game, which comes up at the resolution kd.ini chose and is closed
# with Escape), nothing is written until Alt+F4 closes the dialog, which
# writes kd.ini in %APPDATA%\kelvadro. From the fifth page Enter on the
# best fall starts the real game watching it.
source "$(dirname "$0")/wine_lib.sh"
: "${KD_STAND_IN:?KD_STAND_IN must name kd_win_stand_in.exe}"
: "${KD_MAKE_FALLS:?KD_MAKE_FALLS must name kd_win_make_falls.exe}"
wine_prefix
win_start_x

appdata=$(wine winepath -u 'C:\users' 2>/dev/null | tail -1)
ini="$appdata/$(whoami)/AppData/Roaming/kelvadro/kd.ini"
rm -f "$ini"
falls="$appdata/$(whoami)/AppData/Roaming/kelvadro/falls"
rm -rf "$falls"
wine "$KD_MAKE_FALLS" >>"$TEST_WORK/program.out" 2>&1 || fail "kd_win_make_falls kept no falls"
[ "$(ls "$falls"/*.kdfall | wc -l)" = 7 ] || fail "expected six falls and a damaged file in $falls"

close_dialog() {
    win_focus_dialog "$1"
    xdotool key alt+F4
    win_wait 30
    [ "$WIN_RC" = 0 ] || fail "KDSetup ended with code $WIN_RC, expected 0"
}

echo "== the stand-in game beside KDSetup, no kd.ini yet"
install=$TEST_WORK/install
work=$TEST_WORK/work
mkdir -p "$install" "$work"
cp "$KD_RUN_DIR/KDSetup.exe" "$install/"
cp "$KD_STAND_IN" "$install/Kelvadro.exe"
win_start "$work" "$install/KDSetup.exe"
dialog=$(win_dialog_window)
win_focus_dialog "$dialog"
win_shot setup-1-hra "$dialog"
for page in 2-grafika 3-zvuk 4-o-programu 5-pady; do
    keys_change_window "$dialog" 30 ctrl+Tab
    wait_window_settled "$dialog" 30
    win_shot "setup-$page" "$dialog"
done
keys_change_window "$dialog" 30 ctrl+Tab  # back to "Hra", the notebook focused
xdotool key Tab Tab Tab space  # spin edit, rules, "Nová hra"
# The checks below say what is missing if the stand-in has not finished.
wait_until 'ls "$work"/game-*.txt >/dev/null 2>&1 && grep -q "^done$" "$work"/game-*.txt' 30 || true
record=$(ls "$work"/game-*.txt 2>/dev/null | head -1)
[ -n "$record" ] || fail "\"Nová hra\" started no game"
[ "$(sed -n 1p "$record")" = "2_AFA" ] || fail "the game got \"$(sed -n 1p "$record")\", expected 2_AFA"
[ "$(sed -n 2p "$record" | tr -d '\r')" = "Kelvadro.exe 2_AFA" ] || fail "the command line was \"$(sed -n 2p "$record")\""
[ -e "$ini" ] && fail "\"Nová hra\" wrote kd.ini"
close_dialog "$dialog"
[ -f "$ini" ] || fail "closing the dialog wrote no kd.ini at $ini"
for line in 3DAccel=ON Efekty=ON Rozliseni=1 Oponenti=4; do
    grep -qx "$line" <(tr -d '\r' <"$ini") || fail "kd.ini lacks $line: $(cat "$ini")"
done

echo "== the real game from KDSetup in the run folder, kd.ini asking for 640x480"
printf '[Grafika]\r\n3DAccel=OFF\r\nRozliseni=0\r\n[Zvuk]\r\nEfekty=OFF\r\n[Hra]\r\nOponenti=2\r\n' >"$ini"
win_start "$KD_RUN_DIR" KDSetup.exe
dialog=$(win_dialog_window)
win_focus_dialog "$dialog"
xdotool key Tab Tab Tab space
game=$(win_window Kelvadro 60)
wait_display_mode 640x480 30
win_expect_drawn 30
win_wait_focus "$game"
win_wait_moving
win_shot game-from-setup-640x480
hold_key_until Escape '"$KD_XPROBE" gone Kelvadro 0' 30 || fail "the game did not close"
wait_display_mode "$DESKTOP_MODE" 10
kill -0 "$WIN_PID" 2>/dev/null || fail "KDSetup ended with the game"

echo "== the best kept fall watched from the fifth page"
win_focus_dialog "$dialog"
keys_change_window "$dialog" 30 ctrl+shift+Tab  # from "Hra" back to "Pády"
xdotool key Tab Tab Return  # from "Nová hra" round to the notebook, the list: the best fall
game=$(win_window Kelvadro 60)
wait_display_mode 640x480 30
win_expect_drawn 30
win_wait_focus "$game"
win_wait_moving
win_shot watch-from-setup-640x480
hold_key_until Escape '"$KD_XPROBE" gone Kelvadro 0' 30 || fail "the watched fall did not close"
wait_display_mode "$DESKTOP_MODE" 10
kill -0 "$WIN_PID" 2>/dev/null || fail "KDSetup ended with the watched fall"
close_dialog "$dialog"
for line in 3DAccel=OFF Efekty=OFF Rozliseni=0 Oponenti=2; do
    grep -qx "$line" <(tr -d '\r' <"$ini") || fail "kd.ini lacks $line: $(cat "$ini")"
done
echo "PASS"
