# The end-to-end scripts' own steps: the real game started from the run
# folder, waited for, its window and its frames, and closed as a player
# closes it. The rest (fail, the clean-up stack, waits, the Xorg dummy server,
# keys, the work folder) is tests/support/test_lib.sh. Every failure says what
# was expected.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/test_lib.sh"

: "${KD_RUN_DIR:?KD_RUN_DIR must name the run folder}"
: "${KD_XPROBE:?KD_XPROBE must name kd_e2e_xprobe}"
[ -x "$KD_RUN_DIR/Kelvadro" ] || fail "no game at $KD_RUN_DIR/Kelvadro"

GAME_PID=""
GAME_RC=""

make_work_folder e2e
e2e_show_game_errors() {
    [ -f "$TEST_WORK/game.err" ] || return 0
    echo "--- the game's standard error:"
    tail -30 "$TEST_WORK/game.err"
}
on_failure e2e_show_game_errors
share_lsan_suppressions

e2e_stop_game() { [ -z "$GAME_PID" ] || stop_process "$GAME_PID" 1; }

# Starts the X server (start_xorg's options); a game still running at exit
# is ended before it.
e2e_start_x() {
    start_xorg "$@"
    on_exit e2e_stop_game
    echo "X server on $DISPLAY"
}

# Starts the game in the run folder with the given arguments, in the background.
e2e_start_game() {
    GAME_RC=""
    (cd "$KD_RUN_DIR" && exec env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ./Kelvadro "$@") \
        >>"$TEST_WORK/game.out" 2>>"$TEST_WORK/game.err" &
    GAME_PID=$!
}

# Waits for the game to end; GAME_RC holds its exit code.
e2e_wait_game() {  # seconds
    wait_process "$GAME_PID" "$1" || fail "the game did not end within $1 s"
    GAME_RC=$PROCESS_STATUS
    GAME_PID=""
}

e2e_game_window() { "$KD_XPROBE" find Kelvadro "${1:-10}" || fail "no window titled Kelvadro"; }

e2e_expect_drawn() {
    "$KD_XPROBE" drawn "${1:-20}" || fail "no frame of the game on the screen"
}

# Escape ends the fall and, held past the end screen's delay, closes the game.
e2e_close_with_escape() {
    hold_key Escape 2.5
    e2e_wait_game 20
    [ "$GAME_RC" = 0 ] || fail "the game ended with code $GAME_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 5
}

# The game started with no display at all: it cannot show its box, so it
# refuses its ParameterString on standard error and ends with exit code 1.
e2e_expect_refusal_without_display() {  # expected standard error
    local err rc=0
    err=$(cd "$KD_RUN_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY ./Kelvadro 2_AF 2>&1 >/dev/null) || rc=$?
    [ $rc -eq 1 ] || fail "exit code $rc without a display, expected 1"
    [ "$err" = "$1" ] || fail "standard error said: $err"
}
