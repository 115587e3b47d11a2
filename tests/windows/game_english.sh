#!/usr/bin/env bash
# The Windows programs in the user's preferred UI language, which Wine takes
# from its LC_ALL: Kelvadro.exe refuses a ParameterString in a box titled
# "Error" for English and German, "Chyba" for Czech and Slovak; KDSetup.exe
# comes up in English, its five pages photographed (the fifth with falls
# kept by the falls library), and starts the game
# beside it in its own language even where the game's Windows would say
# otherwise (the stand-in records KELVADRO_LANGUAGE).
source "$(dirname "$0")/wine_lib.sh"
: "${KD_STAND_IN:?KD_STAND_IN must name kd_win_stand_in.exe}"
: "${KD_MAKE_FALLS:?KD_MAKE_FALLS must name kd_win_make_falls.exe}"
wine_prefix
win_start_x
appdata=$(wine winepath -u 'C:\users' 2>/dev/null | tail -1)
falls="$appdata/$(whoami)/AppData/Roaming/kelvadro/falls"
rm -rf "$falls"
wine "$KD_MAKE_FALLS" >>"$TEST_WORK/program.out" 2>&1 || fail "kd_win_make_falls kept no falls"

for row in "en_GB.UTF-8 Error Chyba" "de_DE.UTF-8 Error Chyba" "cs_CZ.UTF-8 Chyba Error" \
           "sk_SK.UTF-8 Chyba Error"; do
    set -- $row
    echo "== Kelvadro.exe 2_AF, Wine's LC_ALL=$1"
    KD_WINE_LOCALE=$1 win_start "$KD_RUN_DIR" Kelvadro.exe 2_AF
    box=$("$KD_XPROBE" find "$2" 60) || fail "no message box \"$2\" with LC_ALL=$1"
    "$KD_XPROBE" find "$3" 0.1 >/dev/null && fail "a message box \"$3\" with LC_ALL=$1"
    if [ "$1" = en_GB.UTF-8 ]; then wait_window_settled "$box" 30; win_shot english-game-refused "$box"; fi
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    win_wait_focus "$box"
    xdotool key Return
    win_wait 30
    [ "$WIN_RC" = 1 ] || fail "exit code $WIN_RC with LC_ALL=$1, expected 1"
done

echo "== KDSetup.exe in English"
install=$TEST_WORK/install
work=$TEST_WORK/work
mkdir -p "$install" "$work"
cp "$KD_RUN_DIR/KDSetup.exe" "$install/"
cp "$KD_STAND_IN" "$install/Kelvadro.exe"
KD_WINE_LOCALE=en_GB.UTF-8 win_start "$work" "$install/KDSetup.exe"
dialog=$(win_window "Kelvadro Setup" 60)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
win_wait_focus "$dialog"
wait_window_settled "$dialog" 30
win_shot english-setup-1-game "$dialog"
for page in 2-graphics 3-sound 4-about 5-falls; do
    keys_change_window "$dialog" 30 ctrl+Tab
    wait_window_settled "$dialog" 30
    win_shot "english-setup-$page" "$dialog"
done
keys_change_window "$dialog" 30 ctrl+Tab
xdotool key Tab Tab Tab space
wait_until 'ls "$work"/game-*.txt >/dev/null 2>&1 && grep -q "^done$" "$work"/game-*.txt' 30 || true
record=$(ls "$work"/game-*.txt 2>/dev/null | head -1)
[ -n "$record" ] || fail "\"New game\" started no game"
grep -qx 'language=en' <(tr -d '\r' <"$record") || fail "the game was not started in English: $(cat "$record")"
xdotool key alt+F4
win_wait 30
[ "$WIN_RC" = 0 ] || fail "KDSetup ended with code $WIN_RC, expected 0"
echo "PASS"
