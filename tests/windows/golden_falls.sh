#!/usr/bin/env bash
# The golden falls on the Windows build: kd_golden_fall_check.exe under Wine
# replays them with the Windows C library's maths and compares each with its
# file in tests/sim/golden byte for byte (the folder handed over as Wine's
# Windows path of it). No display is needed.
#   golden_falls.sh PROGRAM.exe GOLDEN_FOLDER
source "$(dirname "$0")/wine_lib.sh"
program=${1:?which program}
golden=${2:?which folder of golden files}
[ -f "$program" ] || fail "no program $program"
[ -d "$golden" ] || fail "no folder $golden"
wine_prefix
on_exit wine_stop
windows_golden=$(env -u DISPLAY wine winepath -w "$golden" 2>/dev/null | tr -d '\r' | tail -1)
[ -n "$windows_golden" ] || fail "winepath gave no Windows path for $golden"
rc=0
env -u DISPLAY wine "$program" "$windows_golden" >"$TEST_WORK/golden.out" 2>&1 || rc=$?
tr -d '\r' <"$TEST_WORK/golden.out" | grep -v '^ALSA lib' || true
[ "$rc" = 0 ] || fail "kd_golden_fall_check.exe ended with code $rc: a golden fall differs on Windows, or its file cannot be read"
echo "PASS"
