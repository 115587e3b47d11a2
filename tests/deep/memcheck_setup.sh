#!/usr/bin/env bash
# The setup dialog under valgrind's memcheck: KDSetup opened on a kd.ini of
# its own, each of its four pages shown, one box ticked, and closed like the
# close box, which saves. The run must show no invalid read or write, no use
# of an uninitialised value and no definite leak (valgrind.supp names the
# system libraries' own), end with exit code 0 and leave the change in kd.ini.
source "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/e2e_lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
[ -x "$KD_RUN_DIR/KDSetup" ] || fail "no launcher at $KD_RUN_DIR/KDSetup"
command -v valgrind >/dev/null || fail "valgrind is not installed (tools/install-deps.sh)"

LOG=$TEST_WORK/memcheck.log
CONFIG=$TEST_WORK/config
mkdir -p "$CONFIG/kelvadro" "$TEST_WORK/home"
printf '[Grafika]\n3DAccel=ON\nRozliseni=3\n[Zvuk]\nEfekty=ON\n[Hra]\nOponenti=12\n' > "$CONFIG/kelvadro/kd.ini"

show_log() {
    [ -f "$LOG" ] || return 0
    echo "--- memcheck's log:"
    grep -v '^==[0-9]*== *$' "$LOG" | tail -80
}

e2e_start_x
on_failure show_log
(cd "$KD_RUN_DIR" && exec env HOME="$TEST_WORK/home" XDG_CONFIG_HOME="$CONFIG" \
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --keep-debuginfo=yes \
        -s --child-silent-after-fork=yes --suppressions="$HERE/valgrind.supp" --log-file="$LOG" \
        ./KDSetup) >>"$TEST_WORK/game.out" 2>>"$TEST_WORK/game.err" &
GAME_PID=$!
started=$SECONDS

dialog=$(e2e_painted_window "Kelvadro Setup" 120)
echo "dialog up after $((SECONDS - started)) s under memcheck"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
wait_window_focus "$dialog" 60
# The notebook has the focus: the arrow keys turn its pages. On "Zvuk" the
# Tab key reaches the sound box, and space unticks it. Each step waits until
# the dialog has drawn what the keys did, however slowly memcheck runs it.
for page in Grafika Zvuk; do
    keys_change_window "$dialog" 60 Right
done
keys_change_window "$dialog" 60 Tab space
keys_change_window "$dialog" 60 shift+Tab Right
xdotool key --clearmodifiers alt+F4
e2e_wait_game 120
echo "the dialog ran $((SECONDS - started)) s under memcheck"

memcheck_verdict "$LOG" "$GAME_RC" KDSetup
grep -qx 'Efekty=OFF' "$CONFIG/kelvadro/kd.ini" ||
    fail "the unticked sound box did not reach kd.ini:$(echo; cat "$CONFIG/kelvadro/kd.ini")"
grep -qx 'Oponenti=12' "$CONFIG/kelvadro/kd.ini" || fail "kd.ini lost the opponents"
echo "PASS: 0 errors (${MEMCHECK_SUPPRESSED} suppressed in system libraries), 0 bytes definitely lost"
