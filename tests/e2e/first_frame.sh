#!/usr/bin/env bash
# The game's mode comes before anything else: with oblaka.bmp missing and
# 3_AFN the "Soubor nelze otevřít!" box comes up while the display is already
# at 1024x768, and the first frame swapped is drawn at that mode with a
# viewport of the whole 1024x768 screen.
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_FIRST_FRAME_PROBE:?KD_FIRST_FRAME_PROBE must name the first-frame probe}"
e2e_start_x
# A run folder of its own, without the cloud picture.
RUN=$TEST_WORK/run
mkdir -p "$RUN"
for f in "$KD_RUN_DIR"/*; do ln -s "$f" "$RUN/"; done
rm "$RUN/oblaka.bmp"
KD_RUN_DIR=$RUN
export KD_FIRST_FRAME=$TEST_WORK/first-frame.txt
export LD_PRELOAD=$KD_FIRST_FRAME_PROBE
# A sanitized game keeps its runtime first among the libraries all the same.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
e2e_start_game 3_AFN
unset LD_PRELOAD
box=$("$KD_XPROBE" find Chyba 20) || fail "no message box for the missing picture"
[ "$(display_mode)" = 1024x768 ] || fail "the box came up at $(display_mode), expected the game's 1024x768"
"$KD_XPROBE" painted "$box" 20 && "$KD_XPROBE" shot "${KD_E2E_SHOTS:-$TEST_WORK}/missing-picture-box.png" || true
[ -e "$KD_FIRST_FRAME" ] && fail "a frame was swapped before the box was answered"
e2e_answer_box "$box" Chyba
e2e_game_window 15 >/dev/null
e2e_expect_drawn 20
frame=$(cat "$KD_FIRST_FRAME" 2>/dev/null) || fail "the probe saw no frame"
echo "first frame: $frame"
[ "$frame" = "viewport 0 0 1024 768 drawable 1024 768 mode 1024 768" ] ||
    fail "the first frame was drawn with \"$frame\", expected the whole 1024x768 at 1024x768"
e2e_close_with_escape
echo "PASS"
