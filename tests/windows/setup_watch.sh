#!/usr/bin/env bash
# KDSetup.exe under Wine started in another folder, as a shortcut with
# another "Start in" starts it: "Nová hra" starts the real game in the
# folder of KDSetup.exe, where its pictures are, so the game comes up with no
# "Chyba" box and draws its fall, and Escape closes it with the desktop's
# mode back. Then a game started from the dialog is terminated (its process
# killed, as the task manager or a crash ends it, with no word of its own)
# and the dialog sets the desktop's mode back (Wine itself leaves it at the
# game's when a game's process is killed).
source "$(dirname "$0")/wine_lib.sh"
wine_prefix
win_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"

appdata=$(wine winepath -u 'C:\users' 2>/dev/null | tail -1)
ini="$appdata/$(whoami)/AppData/Roaming/kelvadro/kd.ini"
mkdir -p "$(dirname "$ini")"
# 640x480, effects on, sound off, 4 opponents.
printf '[Grafika]\r\n3DAccel=ON\r\nRozliseni=0\r\n[Zvuk]\r\nEfekty=OFF\r\n[Hra]\r\nOponenti=4\r\n' >"$ini"

# The Windows process of the game, by its program's name, in this test's
# prefix on this test's X server (other games may run on the machine).
game_process() {
    local p
    for p in $(pgrep -f '(^|[\\/])Kelvadro\.exe( |$)' || true); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" || continue
        echo "$p"
        return 0
    done
    return 1
}

# "Nová hra" clicked (where the keyboard's focus is after a game varies).
new_game() {  # dialog
    win_focus_dialog "$1"
    xdotool mousemove --window "$1" 232 351 click 1
    game=$(win_window Kelvadro 60)
    wait_display_mode 640x480 30
    win_expect_drawn 30
}

elsewhere=$TEST_WORK/elsewhere
mkdir -p "$elsewhere"
echo "== KDSetup.exe started in $elsewhere"
win_start "$elsewhere" "$KD_RUN_DIR/KDSetup.exe"
dialog=$(win_dialog_window)
new_game "$dialog"
win_wait_focus "$game"
win_wait_moving
"$KD_XPROBE" find Chyba 0 >/dev/null && fail "a \"Chyba\" box came up: the game could not read a picture"
win_shot setup-elsewhere-fall
hold_key_until Escape '"$KD_XPROBE" gone Kelvadro 0' 30 || fail "the game did not close"
wait_display_mode "$DESKTOP_MODE" 10

echo "== the game's process killed"
new_game "$dialog"
pid=$(game_process) || fail "no process of Kelvadro.exe"
kill -KILL "$pid"
"$KD_XPROBE" gone Kelvadro 30 || fail "the killed game's window stayed"
wait_display_mode "$DESKTOP_MODE" 15
kill -0 "$WIN_PID" 2>/dev/null || fail "KDSetup ended with the game"
win_focus_dialog "$dialog"
xdotool key alt+F4
win_wait 30
[ "$WIN_RC" = 0 ] || fail "KDSetup ended with code $WIN_RC, expected 0"

echo "PASS"
