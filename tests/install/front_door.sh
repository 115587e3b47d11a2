#!/usr/bin/env bash
# The player's first command, short of a fresh machine (make check-fresh
# measures that one):
#   - without a graphical session `make play` stops at once with one line that
#     says so, before it installs, configures or builds anything;
#   - the play configuration (tests, benchmarks and tools off) configures with
#     GoogleTest, benchmark and libpng out of reach and offers kd_play but no
#     tool of the tests; the same with the tests on does not configure, so the
#     packages really are out of reach;
#   - every package of every install-deps group is one apt knows, and a group
#     that does not exist is refused.
# Environment: KD_SOURCE_DIR.
source "$(cd "$(dirname "$0")/../support" && pwd)/test_lib.sh"
[ -n "${KD_SOURCE_DIR:-}" ] || fail "KD_SOURCE_DIR is not set"
make_work_folder front-door

# ---- make play without a display
status=0
env -u DISPLAY -u WAYLAND_DISPLAY make -s -C "$KD_SOURCE_DIR" play BUILD="$TEST_WORK/build" \
    >"$TEST_WORK/play.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "make play without a display exited 0"
lines=$(grep -c . "$TEST_WORK/play.log" || true)
[ "$lines" -eq 1 ] || { cat "$TEST_WORK/play.log"; fail "make play without a display printed $lines lines, expected 1"; }
grep -q 'no graphical session here (DISPLAY and WAYLAND_DISPLAY are unset): run make play in a terminal of your desktop' \
    "$TEST_WORK/play.log" || { cat "$TEST_WORK/play.log"; fail "make play without a display did not say why"; }
[ ! -e "$TEST_WORK/build" ] || fail "make play without a display configured a build"
echo "make play without a display: $(cat "$TEST_WORK/play.log")"

# ---- the play configuration without the test packages
unreachable=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
             -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON)
play=(-DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCH=OFF -DKD_BUILD_TOOLS=OFF)
cmake -S "$KD_SOURCE_DIR" -B "$TEST_WORK/play" "${play[@]}" "${unreachable[@]}" \
    >"$TEST_WORK/play-configure.log" 2>&1 ||
    { tail -20 "$TEST_WORK/play-configure.log"; fail "the play configuration needs a test package"; }
cmake --build "$TEST_WORK/play" --target help >"$TEST_WORK/targets" 2>&1
for target in kd_play Kelvadro KDSetup kd_game_assets; do
    grep -q "\.\.\. $target\$" "$TEST_WORK/targets" || fail "the play configuration has no target $target"
done
for target in kd_screenshot kd_png kd_desktop_icons kd_test_sim kd_bench_sim; do
    ! grep -q "\.\.\. $target\$" "$TEST_WORK/targets" || fail "the play configuration has the target $target"
done
if cmake -S "$KD_SOURCE_DIR" -B "$TEST_WORK/tests-on" "${unreachable[@]}" \
        >"$TEST_WORK/tests-on.log" 2>&1; then
    fail "the tests configured with GoogleTest out of reach: the check above proves nothing"
fi
echo "the play configuration configures without GoogleTest, benchmark and libpng"

# ---- the groups
bash "$KD_SOURCE_DIR/tools/install-deps.sh" --list all >"$TEST_WORK/packages"
[ -s "$TEST_WORK/packages" ] || fail "install-deps.sh --list all listed nothing"
while read -r package; do
    apt-cache show --no-all-versions "$package" >/dev/null 2>&1 ||
        fail "install-deps.sh names \"$package\", which apt does not know"
done <"$TEST_WORK/packages"
status=0
bash "$KD_SOURCE_DIR/tools/install-deps.sh" no-such-group >"$TEST_WORK/bad-group.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "install-deps.sh no-such-group exited $status, expected 2"
grep -q 'no group "no-such-group"' "$TEST_WORK/bad-group.log" || fail "install-deps.sh did not name the bad group"
echo "every package of every group is known to apt; a bad group is refused"
