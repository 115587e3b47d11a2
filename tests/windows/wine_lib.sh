# The Windows tests' own steps under Wine: the check that Wine can run here
# at all (otherwise one line says so and the test is skipped with exit code
# 77, never passed), the private Wine prefix in the build folder (made once,
# with a TrueType face standing in for "Microsoft Sans Serif"), programs
# started under Wine and waited for, the keyboard focus Wine's windows take
# late, and screenshots. The rest (fail, the clean-up stack, waits, the Xorg
# dummy server with real display modes, keys, the work folder) is
# tests/support/test_lib.sh. Every failure says what was expected.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/test_lib.sh"

: "${KD_WIN_BUILD:?KD_WIN_BUILD must name the Windows build folder}"
: "${KD_RUN_DIR:?KD_RUN_DIR must name the Windows run folder}"
: "${KD_XPROBE:?KD_XPROBE must name the host-built kd_e2e_xprobe}"
KD_WIN_SHOTS=${KD_WIN_SHOTS:-$KD_WIN_BUILD/screenshots}
mkdir -p "$KD_WIN_SHOTS"

export WINEPREFIX=${KD_WINEPREFIX:-$KD_WIN_BUILD/wineprefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The programs' language: Czech, asked for in KELVADRO_LANGUAGE, unless a
# test names a locale in KD_WINE_LOCALE. That one goes to Wine as LC_ALL,
# from which Wine takes its user's preferred UI language (LANG counts only
# where the host has the locale generated); with a locale the host lacks,
# Wine turns no file name beyond ASCII into a Unix one, so such a test keeps
# to ASCII paths. Only the programs started under Wine get either.
KD_WINE_LOCALE=${KD_WINE_LOCALE:-}
WIN_SKIP=77
WIN_PID=""
WIN_RC=""

wine_cannot_run() {
    echo "SKIPPED: Wine cannot run on this machine ($1): the Windows programs are built but not tested here"
    exit $WIN_SKIP
}

make_work_folder wine
win_show_output() {
    [ "$EXIT_STATUS" != "$WIN_SKIP" ] && [ -f "$TEST_WORK/program.out" ] || return 0
    echo "--- the program's output:"
    grep -v '^ALSA lib' "$TEST_WORK/program.out" | tail -30 || true
}
on_failure win_show_output

wine_stop() { wineserver -k >/dev/null 2>&1 || true; }

# The prefix, made once and shared by the scripts (one at a time).
wine_prefix() {
    command -v wine >/dev/null || wine_cannot_run "wine is not installed"
    command -v wineserver >/dev/null || wine_cannot_run "wineserver is not installed"
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.kd-ready" ]; then
        echo "Making the Wine prefix $WINEPREFIX (once)"
        on_exit wine_stop
        rm -rf "$WINEPREFIX"
        env -u DISPLAY timeout 600 wine wineboot -i >"$TEST_WORK/wineboot.out" 2>&1 ||
            wine_cannot_run "wineboot failed: $(grep -v '^ALSA' "$TEST_WORK/wineboot.out" | tail -1)"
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

# Starts the X server (start_xorg's options); Wine and its programs are ended
# before it at exit.
win_start_x() {
    start_xorg "$@"
    on_exit wine_stop
    echo "X server on $DISPLAY, Wine prefix $WINEPREFIX"
}

# Starts a Windows program under Wine in the background, in a folder:
#   win_start FOLDER PROGRAM.exe [ARGUMENTS...]
win_start() {
    local folder=$1
    shift
    WIN_RC=""
    if [ -n "$KD_WINE_LOCALE" ]; then
        (cd "$folder" && exec env -u KELVADRO_LANGUAGE -u LANGUAGE LC_ALL="$KD_WINE_LOCALE" wine "$@") \
            >>"$TEST_WORK/program.out" 2>&1 &
    else
        (cd "$folder" && exec env KELVADRO_LANGUAGE=cs wine "$@") >>"$TEST_WORK/program.out" 2>&1 &
    fi
    WIN_PID=$!
}

# Waits for the program to end; WIN_RC holds its exit code.
win_wait() {  # seconds
    wait_process "$WIN_PID" "$1" || fail "the program did not end within $1 s"
    WIN_RC=$PROCESS_STATUS
    WIN_PID=""
}

win_window() { "$KD_XPROBE" find "$1" "${2:-30}" || fail "no window titled $1"; }

# Waits until the window (an id from win_window) has the keyboard: Wine's
# windows get it from the window manager a moment after they are drawn, and
# a key pressed before that goes elsewhere.
win_wait_focus() { wait_window_focus "$1" 20; }

# The setup dialog's window, and the dialog (a window id) given the keyboard
# and drawn still, so a key pressed next reaches it.
win_dialog_window() { win_window "Kelvadro Setup" 60; }
win_focus_dialog() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    win_wait_focus "$1"
    wait_window_settled "$1" 30
}

win_expect_drawn() { "$KD_XPROBE" drawn "${1:-30}" || fail "no frame of the game on the screen"; }

# This look at the screen differs from the one before (the bottles fall).
win_screen_moves() {
    look_at 0 now || return 1
    [ -f "$TEST_WORK/look-screen.png" ] && looks_differ screen now && return 0
    mv -f "$TEST_WORK/look-now.png" "$TEST_WORK/look-screen.png"
    return 1
}

# Waits until the game draws new frames. A frame on the screen is not enough
# after a switch of the display mode: under Wine the switch keeps the game's
# thread busy for a while after the new mode shows, and keys pressed
# meanwhile wait.
win_wait_moving() {
    rm -f "$TEST_WORK/look-screen.png"
    wait_until win_screen_moves 20 || fail "the game drew no new frame within 20 s"
}

win_shot() {  # name [window]
    "$KD_XPROBE" shot "$KD_WIN_SHOTS/$1.png" ${2:+"$2"} || fail "no screenshot $1"
    echo "screenshot $KD_WIN_SHOTS/$1.png"
}
