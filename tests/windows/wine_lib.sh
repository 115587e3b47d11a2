# Shared steps of the Windows tests under Wine: the check that Wine can run
# here at all (otherwise one line says so and the test is skipped with exit
# code 77, never passed), the private Wine prefix in the build folder (made
# once, with a TrueType face standing in for "Microsoft Sans Serif"), a fresh
# Xorg dummy server per script (tests/e2e/xserver.sh, real display modes),
# programs started under Wine, and waits with deadlines. Every failure says
# what was expected.
set -euo pipefail

WIN_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_HERE=$(cd "$WIN_HERE/../e2e" && pwd)
: "${KD_WIN_BUILD:?KD_WIN_BUILD must name the Windows build folder}"
: "${KD_RUN_DIR:?KD_RUN_DIR must name the Windows run folder}"
: "${KD_XPROBE:?KD_XPROBE must name the host-built kd_e2e_xprobe}"
KD_WIN_SHOTS=${KD_WIN_SHOTS:-$KD_WIN_BUILD/screenshots}
mkdir -p "$KD_WIN_SHOTS"

export WINEPREFIX=${KD_WINEPREFIX:-$KD_WIN_BUILD/wineprefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WIN_SKIP=77
WIN_DISPLAY=""
WIN_WORK=$(mktemp -d /tmp/kd-wine-XXXXXX)
WIN_PID=""
WIN_RC=""
DESKTOP_MODE=1280x1024

fail() {
    echo "FAIL: $*"
    exit 1
}

wine_cannot_run() {
    echo "SKIPPED: Wine cannot run on this machine ($1): the Windows programs are built but not tested here"
    exit $WIN_SKIP
}

win_cleanup() {
    local rc=$?
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$WIN_DISPLAY" ] && "$E2E_HERE/xserver.sh" stop "$WIN_DISPLAY"
    if [ $rc -ne 0 ] && [ $rc -ne $WIN_SKIP ] && [ -f "$WIN_WORK/program.out" ]; then
        echo "--- the program's output:"
        grep -v '^ALSA lib' "$WIN_WORK/program.out" | tail -30 || true
    fi
    rm -rf "$WIN_WORK"
    exit $rc
}
trap win_cleanup EXIT

# The prefix, made once and shared by the scripts (one at a time).
wine_prefix() {
    command -v wine >/dev/null || wine_cannot_run "wine is not installed"
    command -v wineserver >/dev/null || wine_cannot_run "wineserver is not installed"
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.kd-ready" ]; then
        echo "Making the Wine prefix $WINEPREFIX (once)"
        rm -rf "$WINEPREFIX"
        env -u DISPLAY timeout 600 wine wineboot -i >"$WIN_WORK/wineboot.out" 2>&1 ||
            wine_cannot_run "wineboot failed: $(grep -v '^ALSA' "$WIN_WORK/wineboot.out" | tail -1)"
        # Wine has no "Microsoft Sans Serif"; the condensed DejaVu face has its
        # widths, as on the Linux dialog.
        env -u DISPLAY wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft Sans Serif' \
            /t REG_SZ /d 'DejaVu Sans Condensed' /f >/dev/null 2>&1 ||
            wine_cannot_run "wine cannot run its own reg.exe"
        env -u DISPLAY wineserver -w
        touch "$WINEPREFIX/.kd-ready"
    fi
    flock -u 9
}

# Starts the X server; no server is a failure, never a skip.
win_start_x() {
    WIN_DISPLAY=$("$E2E_HERE/xserver.sh" start "$@") || fail "the Xorg dummy server did not start"
    export DISPLAY=$WIN_DISPLAY
    echo "X server on $DISPLAY, Wine prefix $WINEPREFIX"
}

# Starts a Windows program under Wine in the background, in a folder:
#   win_start FOLDER PROGRAM.exe [ARGUMENTS...]
win_start() {
    local folder=$1
    shift
    WIN_RC=""
    (cd "$folder" && exec wine "$@") >>"$WIN_WORK/program.out" 2>&1 &
    WIN_PID=$!
}

# Waits for the program to end; WIN_RC holds its exit code.
win_wait() {
    local seconds=$1 i
    for i in $(seq 1 $(( seconds * 10 ))); do
        if ! kill -0 "$WIN_PID" 2>/dev/null; then
            set +e
            wait "$WIN_PID"
            WIN_RC=$?
            set -e
            WIN_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end within $seconds s"
}

win_mode() { xrandr 2>/dev/null | awk '/\*/ {print $1; exit}'; }

win_wait_mode() {
    local want=$1 seconds=$2 i
    for i in $(seq 1 $(( seconds * 10 ))); do
        [ "$(win_mode)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the display shows $(win_mode), expected $want within $seconds s"
}

win_window() { "$KD_XPROBE" find "$1" "${2:-30}" || fail "no window titled $1"; }

# Waits until the window (an id from win_window) has the keyboard: Wine's
# windows get it from the window manager a moment after they are drawn, and
# a key pressed before that goes elsewhere.
win_wait_focus() {
    local want=$(( $1 )) i
    for i in $(seq 1 200); do
        [ "$(xdotool getwindowfocus 2>/dev/null || echo 0)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the window $1 did not get the keyboard focus within 20 s"
}

win_expect_drawn() { "$KD_XPROBE" drawn "${1:-30}" || fail "no frame of the game on the screen"; }

# Waits until the game draws new frames: two looks at the screen a moment
# apart differ (the bottles fall). A frame on the screen is not enough after
# a switch of the display mode: under Wine the switch keeps the game's thread
# busy for a while after the new mode shows, and keys pressed meanwhile wait.
win_wait_moving() {
    local i
    for i in $(seq 1 40); do
        "$KD_XPROBE" shot "$WIN_WORK/look-a.png" && sleep 0.4 && "$KD_XPROBE" shot "$WIN_WORK/look-b.png" || true
        cmp -s "$WIN_WORK/look-a.png" "$WIN_WORK/look-b.png" || return 0
    done
    fail "the game drew no new frame within 20 s"
}

win_shot() {  # name [window]
    "$KD_XPROBE" shot "$KD_WIN_SHOTS/$1.png" ${2:+"$2"} || fail "no screenshot $1"
    echo "screenshot $KD_WIN_SHOTS/$1.png"
}

win_hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
