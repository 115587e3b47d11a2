#!/usr/bin/env bash
# KDSetup and the real game on a real X server that switches modes (Xorg with
# the dummy driver and a window manager): the choices kept in kd.ini become
# the ParameterString, "Nová hra" starts the game from the run folder, the
# game switches to the chosen resolution with the chosen number of opponents,
# draws, and ends cleanly on Escape while the dialog stays open; closing the
# dialog then ends the launcher normally and keeps the settings.
#
# Runs everything under kd_launcher_reaper, which adopts the game's watcher
# once its starter is gone; the watcher ends with the game's exit code, so
# that can be read.
source "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/e2e_lib.sh"
: "${KD_REAPER:?KD_REAPER must name kd_launcher_reaper}"
[ -x "$KD_RUN_DIR/KDSetup" ] || fail "no launcher at $KD_RUN_DIR/KDSetup"

LAUNCHER_PID=""
stop_launcher() {
    [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null || return 0
    # KDSetup first (the reaper's child), then the reaper.
    local p
    for p in $(pgrep -P "$LAUNCHER_PID" || true); do kill -TERM "$p" 2>/dev/null || true; done
    wait_until '[ -z "$(pgrep -P "$LAUNCHER_PID")" ]' 5 || true
    kill -TERM "$LAUNCHER_PID" 2>/dev/null || true
}
show_launcher_output() {
    [ -f "$TEST_WORK/kdsetup.out" ] || return 0
    echo "--- the launcher's and the game's output:"
    tail -30 "$TEST_WORK/kdsetup.out"
}

# Every line of the reaper's log for processes named $1.
reaped() { awk -v name="$1" '$2 == name' "$TEST_WORK/reaped.log" 2>/dev/null || true; }

wait_reaped() {  # name, seconds
    local name=$1
    wait_until '[ -n "$(reaped "$name")" ]' "$2" || fail "$name did not end within $2 s"
}

# The game this test started: a Kelvadro process with our mark in its
# environment (inherited from the launcher), so no other game is mistaken for it.
marked_game() {  # mark
    local p
    p=$(marked_processes Kelvadro "$1" | head -1)
    [ -n "$p" ] && echo "$p"
}

CONFIG=$TEST_WORK/config
mkdir -p "$CONFIG/kelvadro"
KD_INI=$CONFIG/kelvadro/kd.ini
# 1024x768 (item 2), effects on, sound off, 9 opponents: "3_AKN".
printf '[Grafika]\n3DAccel=ON\nRozliseni=2\n[Zvuk]\nEfekty=OFF\n[Hra]\nOponenti=9\n' > "$KD_INI"
MARK=kd-e2e-launcher-$$

e2e_start_x
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the desktop starts at $(display_mode)"

(cd "$KD_RUN_DIR" && exec env XDG_CONFIG_HOME="$CONFIG" SDL_AUDIODRIVER=dummy KD_E2E_MARK="$MARK" \
    "$KD_REAPER" "$TEST_WORK/reaped.log" ./KDSetup) >>"$TEST_WORK/kdsetup.out" 2>&1 &
LAUNCHER_PID=$!
on_failure show_launcher_output
on_exit stop_launcher
dialog=$(e2e_painted_window "Kelvadro Setup" 20)

echo "== Nová hra"
xdotool mousemove --window "$dialog" 232 351 click 1
wait_until 'GAME_PID=$(marked_game "$MARK")' 15 || fail "pressing \"Nová hra\" started no game"
args=$(tr '\0' ' ' < "/proc/$GAME_PID/cmdline")
[ "$args" = "Kelvadro 3_AKN " ] || fail "the game got \"$args\", expected \"Kelvadro 3_AKN \""
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$(cd "$KD_RUN_DIR" && pwd -P)" ] ||
    fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not in the run folder"

e2e_game_window 15 >/dev/null
wait_display_mode 1024x768 15
e2e_expect_drawn 20

echo "== Escape"
e2e_wait_game_focus
hold_key_until Escape '[ -n "$(reaped KDSetup-watch)" ]' 30 || true  # wait_reaped says it did not
wait_reaped KDSetup-watch 5
GAME_PID=""
[ "$(reaped KDSetup-watch | awk '{print $3, $4}')" = "exit 0" ] ||
    fail "the game ended with \"$(reaped KDSetup-watch)\", expected exit 0"
wait_display_mode "$DESKTOP_MODE" 5
"$KD_XPROBE" find "Kelvadro Setup" 1 >/dev/null || fail "the dialog closed with the game"

echo "== closing the dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_reaped KDSetup 20
[ "$(reaped KDSetup | awk '{print $3, $4}')" = "exit 0" ] ||
    fail "the launcher ended with \"$(reaped KDSetup)\", expected exit 0"
wait "$LAUNCHER_PID" || fail "the reaper reported a failure"
LAUNCHER_PID=""
for kv in Rozliseni=2 3DAccel=ON Efekty=OFF Oponenti=9; do
    grep -qx "$kv" "$KD_INI" || fail "kd.ini lost $kv:$(echo; cat "$KD_INI")"
done
echo "PASS"
