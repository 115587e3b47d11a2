#!/usr/bin/env bash
# KDSetup started from another folder, as a menu, a shortcut or the path
# typed from a repository's root start it, on a real X server that switches
# modes (Xorg with the dummy driver and a window manager): "Nová hra" starts
# the game in the run folder, where its pictures are, and the fall shows
# every one of them (no "Chyba" box; a preloaded probe sees each of the six
# textures defined and drawn with, the end screen's too). Then a game
# started from the dialog is ended by each signal that leaves the game no
# clean close (SIGKILL, and the crash signals SIGSEGV, SIGABRT, SIGHUP,
# SIGBUS, SIGFPE) and the desktop's mode comes back each time; the game's
# watcher ends with 128 and the signal's number; the dialog keeps no zombie;
# each press started one more game.
#
# Runs everything under kd_launcher_reaper, which adopts the watchers once
# their starter is gone, so their exit codes can be read.
source "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/e2e_lib.sh"
: "${KD_REAPER:?KD_REAPER must name kd_launcher_reaper}"
: "${KD_TEXTURE_PROBE:?KD_TEXTURE_PROBE must name the texture probe}"
SHOTS=${KD_E2E_SHOTS:-$TEST_WORK}
[ -x "$KD_RUN_DIR/KDSetup" ] || fail "no launcher at $KD_RUN_DIR/KDSetup"

LAUNCHER_PID=""
stop_launcher() {
    [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null || return 0
    local p
    for p in $(marked_processes Kelvadro "$MARK"); do kill -KILL "$p" 2>/dev/null || true; done
    for p in $(pgrep -P "$LAUNCHER_PID" || true); do kill -TERM "$p" 2>/dev/null || true; done
    wait_until '[ -z "$(pgrep -P "$LAUNCHER_PID")" ]' 5 || true
    kill -TERM "$LAUNCHER_PID" 2>/dev/null || true
}
show_launcher_output() {
    [ -f "$TEST_WORK/kdsetup.out" ] || return 0
    echo "--- the launcher's and the game's output:"
    tail -30 "$TEST_WORK/kdsetup.out"
    echo "--- reaped:"
    cat "$TEST_WORK/reaped.log" 2>/dev/null || true
    echo "--- textures:"
    cat "$TEXTURES" 2>/dev/null || true
}

reaped() { awk -v name="$1" '$2 == name' "$TEST_WORK/reaped.log" 2>/dev/null || true; }
reaped_count() { reaped "$1" | wc -l; }

marked_game() {  # mark
    local p
    p=$(marked_processes Kelvadro "$1" | head -1)
    [ -n "$p" ] && echo "$p"
}

# Every texture name given was defined with a size and drawn with in a frame.
textures_shown() {  # names...
    local name
    for name in "$@"; do
        awk -v n="$name" '$1 == "texture" && $2 == n {
            split($3, size, "x"); if (size[1] > 0 && size[2] > 0 && $5 > 0) ok = 1
        } END { exit !ok }' "$TEXTURES" 2>/dev/null || return 1
    done
}

CONFIG=$TEST_WORK/config
mkdir -p "$CONFIG/kelvadro"
# 640x480 (item 0), effects on, sound off, 4 opponents: "1_AFN".
printf '[Grafika]\n3DAccel=ON\nRozliseni=0\n[Zvuk]\nEfekty=OFF\n[Hra]\nOponenti=4\n' > "$CONFIG/kelvadro/kd.ini"
MARK=kd-e2e-watch-$$
TEXTURES=$TEST_WORK/textures.txt
ELSEWHERE=$TEST_WORK/elsewhere
mkdir -p "$ELSEWHERE"
RUN=$(cd "$KD_RUN_DIR" && pwd -P)
FROM_ELSEWHERE=$(realpath --relative-to="$ELSEWHERE" "$RUN")

e2e_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"

echo "== KDSetup started as $FROM_ELSEWHERE/KDSetup from $ELSEWHERE"
(cd "$ELSEWHERE" && exec env XDG_CONFIG_HOME="$CONFIG" SDL_AUDIODRIVER=dummy KD_E2E_MARK="$MARK" \
    KD_TEXTURE_LOG="$TEXTURES" LD_PRELOAD="$KD_TEXTURE_PROBE" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$KD_REAPER" "$TEST_WORK/reaped.log" "$FROM_ELSEWHERE/KDSetup") >>"$TEST_WORK/kdsetup.out" 2>&1 &
LAUNCHER_PID=$!
on_failure show_launcher_output
on_exit stop_launcher
dialog=$(e2e_painted_window "Kelvadro Setup" 20)
KDSETUP_PID=$(pgrep -P "$LAUNCHER_PID" -x KDSetup) || fail "no KDSetup below the reaper"

new_game() {  # the pid of the game before
    xdotool mousemove --window "$dialog" 232 351 click 1
    wait_until 'GAME_PID=$(marked_game "$MARK") && [ "$GAME_PID" != "$1" ]' 15 ||
        fail "pressing \"Nová hra\" started no game"
    e2e_game_window 15 >/dev/null
    wait_display_mode 640x480 15
    e2e_expect_drawn 20 >/dev/null
}

echo "== Nová hra: the fall with every picture"
new_game ""
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$RUN" ] ||
    fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not in the run folder $RUN"
# Ground 0, the two skins 3 and 2, the clouds 5 and the digits 4 while the bottle falls.
wait_until 'textures_shown 0 2 3 4 5' 20 || fail "the fall did not show every picture: $(cat "$TEXTURES" 2>/dev/null)"
"$KD_XPROBE" find Chyba 0 >/dev/null && fail "a \"Chyba\" box came up: a picture could not be read"
"$KD_XPROBE" shot "$SHOTS/launcher-elsewhere-fall.png" || fail "no picture of the fall"
e2e_end_fall
wait_until 'textures_shown 6' 10 || fail "the end screen's picture was not drawn: $(cat "$TEXTURES")"
"$KD_XPROBE" shot "$SHOTS/launcher-elsewhere-end.png" || fail "no picture of the end screen"
echo "textures: $(awk '{printf "%s %s %s frames; ", $2, $3, $5}' "$TEXTURES")"
hold_key_until Escape '[ "$(reaped_count KDSetup-watch)" = 1 ]' 30 || true
[ "$(reaped KDSetup-watch | awk '{print $3, $4}')" = "exit 0" ] ||
    fail "the game's watcher ended with \"$(reaped KDSetup-watch)\", expected exit 0"
wait_display_mode "$DESKTOP_MODE" 5
unset KD_TEXTURE_LOG

games=1
for signal in KILL SEGV ABRT HUP BUS FPE; do
    echo "== SIG$signal ends a game started from the dialog"
    before=$(reaped_count KDSetup-watch)
    new_game "$GAME_PID"
    games=$((games + 1))
    kill -"$signal" "$GAME_PID"
    wait_until '[ "$(reaped_count KDSetup-watch)" -gt "$before" ]' 15 || fail "the game's watcher did not end"
    expected="exit $((128 + $(kill -l "$signal")))"
    [ "$(reaped KDSetup-watch | tail -1 | awk '{print $3, $4}')" = "$expected" ] ||
        fail "the watcher ended with \"$(reaped KDSetup-watch | tail -1)\", expected $expected"
    wait_display_mode "$DESKTOP_MODE" 10
    "$KD_XPROBE" find "Kelvadro Setup" 1 >/dev/null || fail "the dialog closed with the game"
    zombies=$( (ps -o pid=,stat= --ppid "$KDSETUP_PID" || true) | awk '$2 ~ /^Z/' | wc -l)
    [ "$zombies" = 0 ] || fail "the dialog keeps $zombies zombies"
done
[ "$(reaped_count KDSetup-watch)" = "$games" ] ||
    fail "$games presses of \"Nová hra\" watched $(reaped_count KDSetup-watch) games"
[ -z "$(reaped Kelvadro)" ] || fail "a game was left to the reaper, unwatched: $(reaped Kelvadro)"

echo "== closing the dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_until '[ -n "$(reaped KDSetup)" ]' 20 || fail "the dialog did not close"
[ "$(reaped KDSetup | awk '{print $3, $4}')" = "exit 0" ] ||
    fail "the launcher ended with \"$(reaped KDSetup)\", expected exit 0"
wait "$LAUNCHER_PID" || fail "the reaper reported a failure"
LAUNCHER_PID=""
echo "PASS"
