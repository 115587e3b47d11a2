#!/usr/bin/env bash
# An installed Kelvadro as a player meets it, on a real X server that switches
# modes (Xorg with the dummy driver and a window manager):
#   - `kelvadro` typed in a terminal in some other folder by a player who is
#     not root (user nobody, with a home of its own), found on the player's
#     PATH, with no settings yet and XDG_CONFIG_HOME and XDG_DATA_HOME unset, opens the setup
#     dialog, which runs in the installed asset folder;
#   - "Nová hra" starts the installed game beside the dialog, in that folder,
#     with the default ParameterString; it switches to 800x600 and draws, and
#     no picture is missing (no "Chyba" box, no "Soubor nelze otevřít!");
#   - Escape held past the end screen's 1.6 s closes it with exit code 0 and
#     the desktop's mode back; closing the dialog ends it with exit code 0 and
#     writes ~/.config/kelvadro/kd.ini, the fall is kept in
#     ~/.local/share/kelvadro/falls/, and nothing is written in the asset folder;
#   - the installed KDSetup started by its own path from another folder, with
#     no script to put it anywhere, starts the game in the asset folder too;
#   - the same game started in its own program folder, where there are no
#     pictures, does show the "Chyba" box: the check above can see one.
#
#   installed_game.sh <player's PATH> <program folder> <asset folder>
#
# Runs everything under kd_launcher_reaper (KD_REAPER), which adopts the
# game's watcher once its starter is gone; the watcher ends with the game's
# exit code, so that can be read.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: installed_game.sh <player's PATH> <program folder> <asset folder>" >&2; exit 2; }
PLAYER_PATH=$1
PROGRAM_DIR=$2
ASSET_DIR=$3
: "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}"
: "${KD_REAPER:?KD_REAPER must name kd_launcher_reaper}"
# The end-to-end helpers start the game from KD_RUN_DIR: here the installed
# program folder, which holds no pictures.
export KD_RUN_DIR=$PROGRAM_DIR
source "$KD_E2E_DIR/e2e_lib.sh"

REAPER_PID=""
stop_reaper() {
    [ -n "$REAPER_PID" ] && kill -0 "$REAPER_PID" 2>/dev/null || return 0
    local p
    for p in $(pgrep -P "$REAPER_PID" || true); do kill -TERM "$p" 2>/dev/null || true; done
    for p in $(marked Kelvadro); do kill -KILL "$p" 2>/dev/null || true; done
    wait_until '[ -z "$(pgrep -P "$REAPER_PID")$(marked Kelvadro)" ]' 5 || true
    kill -TERM "$REAPER_PID" 2>/dev/null || true
}
show_player_output() {
    [ -f "$TEST_WORK/kelvadro.out" ] || return 0
    echo "--- the dialog's and the game's output:"
    tail -30 "$TEST_WORK/kelvadro.out"
}

MARK=kd-install-$$
# The processes named $1 that this script started: they carry our mark in
# their environment, so no other game or dialog is mistaken for them.
marked() { marked_processes "$1" "$MARK"; }
wait_marked() {  # name, seconds; prints the first
    local name=$1 p
    wait_until 'p=$(marked "$name" | head -1); [ -n "$p" ]' "$2" || return 1
    echo "$p"
}
reaped() { awk -v name="$1" '$2 == name {print $3, $4}' "$TEST_WORK/reaped.log" 2>/dev/null || true; }
wait_reaped() {  # name, seconds
    local name=$1
    wait_until '[ -n "$(reaped "$name")" ]' "$2" || fail "$name did not end within $2 s"
}
expect_link() {  # what, link, expected target
    local got
    got=$(readlink "$2" 2>/dev/null || true)
    [ "$got" = "$(cd "$(dirname "$3")" && pwd -P)/$(basename "$3")" ] || fail "$1 is $got, expected $3"
}

ASSETS=$(cd "$ASSET_DIR" && pwd -P)
PROGRAMS=$(cd "$PROGRAM_DIR" && pwd -P)
ELSEWHERE=$TEST_WORK/somewhere-else
PLAYER_HOME=$TEST_WORK/home
PLAYER=nobody
PLAYER_ID=$(id -u "$PLAYER")
PLAYER_GROUP=$(id -g "$PLAYER")
chmod 755 "$TEST_WORK"
PLAYER_REAPER=$(share_file "$KD_REAPER")
mkdir -p "$ELSEWHERE" "$PLAYER_HOME"
: > "$TEST_WORK/reaped.log"
chown "$PLAYER_ID:$PLAYER_GROUP" "$ELSEWHERE" "$PLAYER_HOME" "$TEST_WORK/reaped.log"
assets_before=$(ls -la "$ASSETS")

e2e_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"

echo "== kelvadro from $ELSEWHERE, as $PLAYER"
(cd "$ELSEWHERE" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$PLAYER_HOME" PATH="$PLAYER_PATH" \
    SDL_AUDIODRIVER=dummy KD_E2E_MARK="$MARK" \
    setpriv --reuid="$PLAYER_ID" --regid="$PLAYER_GROUP" --clear-groups \
    "$PLAYER_REAPER" "$TEST_WORK/reaped.log" kelvadro) >>"$TEST_WORK/kelvadro.out" 2>&1 &
REAPER_PID=$!
on_failure show_player_output
on_exit stop_reaper
dialog=$(e2e_painted_window "Kelvadro Setup" 20)
SETUP_PID=$(wait_marked KDSetup 5) || fail "no KDSetup process"
expect_link "the dialog's program" "/proc/$SETUP_PID/exe" "$PROGRAMS/KDSetup"
expect_link "the dialog's working directory" "/proc/$SETUP_PID/cwd" "$ASSETS"

echo "== Nová hra"
xdotool mousemove --window "$dialog" 232 351 click 1
GAME=$(wait_marked Kelvadro 15) || fail "pressing \"Nová hra\" started no game"
expect_link "the game's program" "/proc/$GAME/exe" "$PROGRAMS/Kelvadro"
expect_link "the game's working directory" "/proc/$GAME/cwd" "$ASSETS"
[ "$(stat -c %u "/proc/$GAME")" = "$PLAYER_ID" ] || fail "the game does not run as $PLAYER"
args=$(tr '\0' ' ' < "/proc/$GAME/cmdline")
[ "$args" = "Kelvadro 2_AFA " ] || fail "the game got \"$args\", expected \"Kelvadro 2_AFA \""
e2e_game_window 15 >/dev/null
wait_display_mode 800x600 15
e2e_expect_drawn 20
"$KD_XPROBE" find Chyba 0.5 >/dev/null && fail "the installed game showed a \"Chyba\" box"
grep -F "nelze" "$TEST_WORK/kelvadro.out" && fail "the installed game reported a file it could not open"

echo "== Escape"
e2e_wait_game_focus
hold_key_until Escape '[ -n "$(reaped KDSetup-watch)" ]' 30 || true  # wait_reaped says it did not
wait_reaped KDSetup-watch 5
[ "$(reaped KDSetup-watch)" = "exit 0" ] || fail "the game ended with \"$(reaped KDSetup-watch)\", expected exit 0"
wait_display_mode "$DESKTOP_MODE" 5
"$KD_XPROBE" find "Kelvadro Setup" 1 >/dev/null || fail "the dialog closed with the game"

echo "== closing the dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_reaped KDSetup 20
[ "$(reaped KDSetup)" = "exit 0" ] || fail "the dialog ended with \"$(reaped KDSetup)\", expected exit 0"
wait "$REAPER_PID" || fail "kelvadro or the reaper reported a failure"
REAPER_PID=""
KD_INI=$PLAYER_HOME/.config/kelvadro/kd.ini
for kv in 3DAccel=ON Rozliseni=1 Efekty=ON Oponenti=4; do
    grep -qx "$kv" "$KD_INI" 2>/dev/null || fail "$KD_INI lacks $kv"
done
[ "$(ls -la "$ASSETS")" = "$assets_before" ] || fail "the asset folder changed: $(ls -la "$ASSETS")"
kept=("$PLAYER_HOME"/.local/share/kelvadro/falls/*.kdfall)
[ ${#kept[@]} = 1 ] && [ -f "${kept[0]}" ] && [ "$(stat -c %u "${kept[0]}")" = "$PLAYER_ID" ] ||
    fail "the fall was not kept in the player's own data folder: $(ls -laR "$PLAYER_HOME/.local" 2>&1)"

echo "== the installed KDSetup itself started from $ELSEWHERE"
# No script has put it in the asset folder: it finds that folder from its own.
(cd "$ELSEWHERE" && exec env XDG_CONFIG_HOME="$TEST_WORK/direct-config" XDG_DATA_HOME="$TEST_WORK/direct-data" \
    SDL_AUDIODRIVER=dummy KD_E2E_MARK="$MARK" "$PROGRAMS/KDSetup") >>"$TEST_WORK/kelvadro.out" 2>&1 &
DIRECT_PID=$!
on_exit kill -TERM "$DIRECT_PID"
dialog=$(e2e_painted_window "Kelvadro Setup" 20)
xdotool mousemove --window "$dialog" 232 351 click 1
GAME=$(wait_marked Kelvadro 15) || fail "pressing \"Nová hra\" started no game"
expect_link "the game's working directory" "/proc/$GAME/cwd" "$ASSETS"
e2e_game_window 15 >/dev/null
e2e_expect_drawn 20
"$KD_XPROBE" find Chyba 0.5 >/dev/null && fail "the game started by KDSetup itself showed a \"Chyba\" box"
kill -TERM "$GAME"
wait_until '[ -z "$(marked Kelvadro)" ]' 15 || fail "the game did not close on SIGTERM"
wait_display_mode "$DESKTOP_MODE" 5
kill -TERM "$DIRECT_PID"
wait "$DIRECT_PID" 2>/dev/null || true

echo "== the game in its program folder, without pictures"
e2e_start_game 2_AFA
"$KD_XPROBE" find Chyba 15 >/dev/null ||
    fail "the game showed no \"Chyba\" box without its pictures: the check above proves nothing"
kill -KILL "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
echo "PASS"
