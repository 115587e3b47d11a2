#!/usr/bin/env bash
# A test program built for Windows, run whole under Wine on the Xorg dummy
# server (the shell tests and the backend need a display for OpenGL, the
# display modes and the dialogs):   unit.sh PROGRAM.exe
source "$(dirname "$0")/wine_lib.sh"
program=${1:?which test program}
[ -f "$program" ] || fail "no test program $program"
wine_prefix
win_start_x
# Sound goes to a file: ALSA's default device, which Wine's driver opens,
# records what is played; the tests read it back.
mkdir -p "$TEST_WORK/home"
cat >"$TEST_WORK/home/.asoundrc" <<ALSA
pcm.!default {
    type file
    slave.pcm "null"
    file "$TEST_WORK/sound.raw"
    format "raw"
}
ALSA
export HOME=$TEST_WORK/home
KD_SOUND_RECORDING=$(wine winepath -w "$TEST_WORK/sound.raw" 2>/dev/null | tr -d '\r' | tail -1)
export KD_SOUND_RECORDING
win_start "$(dirname "$program")" "$(basename "$program")"
win_wait 600
grep -E '^\[  (PASSED|FAILED|SKIPPED) |tests? from .* ran|^\[  (FAILED|SKIPPED) +\]' "$TEST_WORK/program.out" || true
[ "$WIN_RC" = 0 ] || fail "$(basename "$program") ended with code $WIN_RC"
echo "PASS"
