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

# Waits for a window titled NAME that is on the screen and painted, ready for
# a click; prints its id.
e2e_painted_window() {  # name, seconds
    local window
    window=$("$KD_XPROBE" find "$1" "$2") && "$KD_XPROBE" painted "$window" "$2" ||
        fail "no window \"$1\" on the screen within $2 s"
    echo "$window"
}

e2e_expect_drawn() {
    "$KD_XPROBE" drawn "${1:-20}" || fail "no frame of the game on the screen"
}

# Answers a message box (an id from kd_e2e_xprobe find) with Enter, typed
# once the box is on the screen and has the keyboard, and waits until it has
# closed. A key sent to a window without the keyboard may arrive in halves:
# xdotool sends each half to the window itself while it lacks the focus, and
# types it (XTEST) once it has it, so a box that gets the focus between the
# two sees a press without its release (X drops the typed release of a key
# it never saw pressed) and stays open.
e2e_answer_box() {  # window, title
    "$KD_XPROBE" painted "$1" 20 || fail "the message box \"$2\" did not come up on the screen"
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_window_focus "$1" 20
    xdotool key Return
    "$KD_XPROBE" closed "$1" 10 || fail "the message box \"$2\" did not close"
}

# Waits until the game's window has the keyboard, so that the keys that
# follow reach the game: a frame on the screen does not say the window
# manager has handed it over yet.
e2e_wait_game_focus() {  # seconds
    local game
    game=$(e2e_game_window 10)
    wait_window_focus "$game" "${1:-20}"
}

# Escape ends the fall: typed once the game's window has the keyboard, and
# again each second until the window shows the end screen. X hands the
# window the keyboard a moment before the game takes the focus (SDL passes a
# new focus on a little later), and a key typed in that moment is not the
# game's; a tap while the end screen is up for less than its 1.6 s does
# nothing, so the taps cannot close the game.
e2e_end_fall() {  # seconds
    local game
    game=$(e2e_game_window 10)
    e2e_wait_game_focus
    wait_until "xdotool key Escape && \"\$KD_XPROBE\" ended $game 1 >/dev/null" "${1:-20}" ||
        fail "the game did not show its end screen: $("$KD_XPROBE" ended "$game" 0)"
}

# Escape ends the fall and, held past the end screen's delay, closes the
# game. It is held until the game has ended: the 1.6 s count from the game's
# first frame after the key, which a busy machine draws late, and a hold of
# fixed length can end before the game has seen it that long.
e2e_close_with_escape() {
    e2e_wait_game_focus
    hold_key_until Escape '! kill -0 "$GAME_PID" 2>/dev/null' 30 || true  # e2e_wait_game says it did not
    e2e_wait_game 5
    [ "$GAME_RC" = 0 ] || fail "the game ended with code $GAME_RC, expected 0"
    wait_display_mode "$DESKTOP_MODE" 10
}

# The game started with no display at all: it cannot show its box, so it
# refuses its ParameterString on standard error and ends with exit code 1.
e2e_expect_refusal_without_display() {  # expected standard error
    local err rc=0
    err=$(cd "$KD_RUN_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY ./Kelvadro 2_AF 2>&1 >/dev/null) || rc=$?
    [ $rc -eq 1 ] || fail "exit code $rc without a display, expected 1"
    [ "$err" = "$1" ] || fail "standard error said: $err"
}
