#!/usr/bin/env bash
# A whole game under valgrind's memcheck: Kelvadro with 32 bottles at 640x480
# on Xorg's dummy driver, drawn by Mesa's software renderer, its sound going
# to SDL's disk audio driver. The player steers and switches viewpoints for
# a while, ends the fall with Escape and closes the end screen. The run must
# show no invalid read or write, no use of an uninitialised value and no
# definite leak (valgrind.supp names the system libraries' own), and end with
# exit code 0 with knocks in the recording, so the bottles really met.
#
#   KD_MEMCHECK_SECONDS  seconds of play after the first frame (default 20;
#                        longer if no two bottles have met by then)
source "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/e2e_lib.sh"
: "${KD_SOUNDSCAN:?KD_SOUNDSCAN must name kd_e2e_soundscan}"
HERE=$(cd "$(dirname "$0")" && pwd)
command -v valgrind >/dev/null || fail "valgrind is not installed (tools/install-deps.sh)"

LOG=$TEST_WORK/memcheck.log
RECORDING=$TEST_WORK/recording.raw
PLAY_SECONDS=${KD_MEMCHECK_SECONDS:-20}

# Mesa's software driver, loaded by the game at start-up and unloaded at its
# end. Loaded from the start here, it stays mapped to the end, so the blocks
# its own variables still hold count as reachable (unloaded, they would look
# lost) and its frames in a report have names.
MESA_DRIVER=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)
[ -n "$MESA_DRIVER" ] || fail "Mesa's software driver swrast_dri.so is not installed"

e2e_start_x
# softpipe: Mesa's renderer that makes no machine code at run time, so
# memcheck sees every access it makes. A child forked by a library (D-Bus
# looking for a session bus) is not the game: only the game is checked.
(cd "$KD_RUN_DIR" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$RECORDING" \
    LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe LD_PRELOAD="$MESA_DRIVER" \
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --keep-debuginfo=yes \
        -s --child-silent-after-fork=yes --suppressions="$HERE/valgrind.supp" --log-file="$LOG" \
        ./Kelvadro 1_AaA) \
    >>"$TEST_WORK/game.out" 2>>"$TEST_WORK/game.err" &
GAME_PID=$!
started=$SECONDS

show_log() {
    [ -f "$LOG" ] || return 0
    echo "--- memcheck's log:"
    grep -v '^==[0-9]*== *$' "$LOG" | tail -80
}
on_failure show_log

e2e_game_window 180 >/dev/null
wait_display_mode 640x480 120
e2e_expect_drawn 180
echo "first frame after $((SECONDS - started)) s under memcheck"
e2e_wait_game_focus 60

KNOCKS=(tuk01.wav tuk02.wav tuk03.wav tukm01.wav tukm02.wav tukm03.wav)
knocks_heard() {
    [ -s "$RECORDING" ] || { echo 0; return; }
    (cd "$KD_RUN_DIR" && "$KD_SOUNDSCAN" "$RECORDING" "${KNOCKS[@]}") | awk '{n += $2} END {print n + 0}'
}

# Play on past the set time until two bottles have met, for two minutes at most.
end=$((SECONDS + PLAY_SECONDS))
deadline=$((end + 120))
view=1
while kill -0 "$GAME_PID" 2>/dev/null; do
    for key in Up Left Down Right; do
        hold_key "$key" 1
    done
    view=$((view % 6 + 1))
    xdotool key "$view"
    [ $SECONDS -ge $end ] && [ "$(knocks_heard)" -ge 1 ] && break
    [ $SECONDS -ge $deadline ] && break
done
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the player did"

# Escape ends the fall; held on, it closes the end screen once that has been
# up for 1.6 s of the game's clock, however slowly memcheck draws it.
hold_key_until Escape '! kill -0 "$GAME_PID" 2>/dev/null' 120 || true  # e2e_wait_game has the last word
e2e_wait_game 300
echo "the game ran $((SECONDS - started)) s under memcheck"

memcheck_verdict "$LOG" "$GAME_RC" "the game"

[ -s "$RECORDING" ] || fail "nothing was recorded"
knocks=$(knocks_heard)
[ "$knocks" -ge 1 ] || fail "no knock in the recording: the bottles never met"
echo "PASS: 0 errors (${MEMCHECK_SUPPRESSED} suppressed in system libraries), 0 bytes definitely lost," \
     "$knocks knocks heard"
