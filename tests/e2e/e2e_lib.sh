# Shared steps of the end-to-end scripts: a fresh Xorg dummy server per
# script (stopped on exit, whatever happens), the real game started from the
# run folder, and waits with deadlines. Every failure says what was expected.
set -euo pipefail

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${KD_RUN_DIR:?KD_RUN_DIR must name the run folder}"
: "${KD_XPROBE:?KD_XPROBE must name kd_e2e_xprobe}"
[ -x "$KD_RUN_DIR/Kelvadro" ] || { echo "FAIL: no game at $KD_RUN_DIR/Kelvadro"; exit 1; }

E2E_DISPLAY=""
E2E_WORK=$(mktemp -d /tmp/kd-e2e-XXXXXX)
GAME_PID=""
GAME_RC=""
DESKTOP_MODE=1280x1024

fail() {
    echo "FAIL: $*"
    exit 1
}

e2e_cleanup() {
    local rc=$?
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -TERM "$GAME_PID" 2>/dev/null || true
        sleep 1
        kill -KILL "$GAME_PID" 2>/dev/null || true
    fi
    [ -n "$E2E_DISPLAY" ] && "$E2E_HERE/xserver.sh" stop "$E2E_DISPLAY"
    if [ $rc -ne 0 ] && [ -f "$E2E_WORK/game.err" ]; then
        echo "--- the game's standard error:"
        tail -30 "$E2E_WORK/game.err"
    fi
    rm -rf "$E2E_WORK"
    exit $rc
}
trap e2e_cleanup EXIT

# What a script hands to a player other than root goes to a folder that player
# can read: the checkout and the build may lie in root's own home.
e2e_share() {  # file; prints the path of a copy anyone can read
    local shared=$E2E_WORK/shared
    mkdir -p "$shared"
    chmod 755 "$E2E_WORK" "$shared"
    cp "$1" "$shared/"
    chmod a+rX "$shared/$(basename "$1")"
    echo "$shared/$(basename "$1")"
}

# LeakSanitizer reads its suppressions in every process it watches, as the
# user that process runs as.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
    E2E_LSAN_SUPP=${BASH_REMATCH[2]}
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$E2E_LSAN_SUPP/suppressions=$(e2e_share "$E2E_LSAN_SUPP")}
    export LSAN_OPTIONS
fi

# Starts the X server; no server is a failure, never a skip.
e2e_start_x() {
    E2E_DISPLAY=$("$E2E_HERE/xserver.sh" start "$@") || fail "the Xorg dummy server did not start"
    export DISPLAY=$E2E_DISPLAY
    echo "X server on $DISPLAY"
}

# Starts the game in the run folder with the given arguments, in the background.
e2e_start_game() {
    GAME_RC=""
    (cd "$KD_RUN_DIR" && exec env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ./Kelvadro "$@") \
        >>"$E2E_WORK/game.out" 2>>"$E2E_WORK/game.err" &
    GAME_PID=$!
}

# Waits for the game to end; GAME_RC holds its exit code.
e2e_wait_game() {
    local seconds=$1 i
    for i in $(seq 1 $(( seconds * 10 ))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            set +e
            wait "$GAME_PID"
            GAME_RC=$?
            set -e
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end within $seconds s"
}

e2e_mode() { xrandr 2>/dev/null | awk '/\*/ {print $1; exit}'; }

e2e_wait_mode() {
    local want=$1 seconds=$2 i
    for i in $(seq 1 $(( seconds * 10 ))); do
        [ "$(e2e_mode)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the display shows $(e2e_mode), expected $want within $seconds s"
}

e2e_game_window() { "$KD_XPROBE" find Kelvadro "${1:-10}" || fail "no window titled Kelvadro"; }

e2e_expect_drawn() {
    "$KD_XPROBE" drawn "${1:-20}" || fail "no frame of the game on the screen"
}

# Holds a key as a player would, for the given seconds.
e2e_hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Escape ends the fall and, held past the end screen's delay, closes the game.
e2e_close_with_escape() {
    e2e_hold Escape 2.5
    e2e_wait_game 20
    [ "$GAME_RC" = 0 ] || fail "the game ended with code $GAME_RC, expected 0"
    e2e_wait_mode "$DESKTOP_MODE" 5
}
