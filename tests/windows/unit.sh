#!/usr/bin/env bash
# A test program built for Windows, run whole under Wine on the Xorg dummy
# server (the shell tests and the backend need a display for OpenGL, the
# display modes and the dialogs):   unit.sh PROGRAM.exe
source "$(dirname "$0")/wine_lib.sh"
program=${1:?which test program}
[ -f "$program" ] || fail "no test program $program"
wine_prefix
win_start_x
win_start "$(dirname "$program")" "$(basename "$program")"
win_wait 600
grep -E '^\[  (PASSED|FAILED) |tests? from .* ran|^\[  FAILED  \]' "$WIN_WORK/program.out" || true
[ "$WIN_RC" = 0 ] || fail "$(basename "$program") ended with code $WIN_RC"
echo "PASS"
