#!/usr/bin/env bash
# The game for a player whose language is English (LANG=en_GB.UTF-8): a
# refused ParameterString, a picture that cannot be opened and a display mode
# the display lacks come up in boxes titled "Error" (never "Chyba"), and the
# end screen shows the English picture, not the Czech one. The boxes and both
# end screens are saved in KD_E2E_SHOTS for a person to look at.
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_E2E_SHOTS:?KD_E2E_SHOTS must name the screenshot folder}"
unset LANGUAGE LC_ALL LC_MESSAGES KELVADRO_LANGUAGE
export LANG=en_GB.UTF-8

echo "== no display"
e2e_expect_refusal_without_display "Error: Wrong program parameters - start KDSetup.exe"

e2e_start_x --without-mode 1152x864

# Answers the game's next box "Error" within the seconds: saves it as
# english-NAME.png and presses OK; false when none came. A box "Chyba" beside
# it fails the test.
answer_error_box() {  # name, seconds
    box=$("$KD_XPROBE" find Error "$2") || return 1
    "$KD_XPROBE" find Chyba 0.1 >/dev/null && fail "a message box \"Chyba\" came up in English"
    "$KD_XPROBE" painted "$box" 20 || fail "the message box did not come up on the screen"
    "$KD_XPROBE" shot "$KD_E2E_SHOTS/english-$1.png" "$box" || fail "no picture of the box"
    e2e_answer_box "$box" Error
}

echo "== a refused ParameterString"
e2e_start_game 2_AF
answer_error_box refused 15 || fail "no message box \"Error\" for 2_AF"
e2e_wait_game 10
[ "$GAME_RC" = 1 ] || fail "exit code $GAME_RC, expected 1"

echo "== a mode the display lacks"
e2e_start_game 4_AFA
boxes=0
# Answers the boxes as they come; holds once the game has ended.
answer_mode_boxes() {
    kill -0 "$GAME_PID" 2>/dev/null || return 0
    answer_error_box refused-mode 3 && boxes=$((boxes + 1))
    return 1
}
wait_until answer_mode_boxes 60 || true  # the wait for the game's end says it did not
e2e_wait_game 15
[ $boxes -ge 1 ] || fail "no message box \"Error\" for the mode the display lacks"
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
[ "$(display_mode)" = "$DESKTOP_MODE" ] || fail "the display was left at $(display_mode)"

echo "== a picture that cannot be opened, then the end screen"
folder=$TEST_WORK/no-clouds
mkdir -p "$folder"
cp -a "$KD_RUN_DIR"/. "$folder"/
rm "$folder/oblaka.bmp"
KD_RUN_DIR=$folder e2e_start_game 2_AFA
answer_error_box missing-picture 15 || fail "no message box \"Error\" for the missing oblaka.bmp"
e2e_game_window 10 >/dev/null
e2e_expect_drawn 20
e2e_end_fall 20
"$KD_XPROBE" shot "$KD_E2E_SHOTS/english-end-screen.png" || fail "no picture of the end screen"
e2e_close_with_escape

echo "== the Czech end screen beside it"
LANG=C KD_RUN_DIR=$folder e2e_start_game 2_AFA
box=$("$KD_XPROBE" find Chyba 15) || fail "no message box \"Chyba\" without a language"
e2e_answer_box "$box" Chyba
e2e_game_window 10 >/dev/null
e2e_expect_drawn 20
e2e_end_fall 20
"$KD_XPROBE" shot "$KD_E2E_SHOTS/czech-end-screen.png" || fail "no picture of the end screen"
e2e_close_with_escape
cmp -s "$KD_E2E_SHOTS/english-end-screen.png" "$KD_E2E_SHOTS/czech-end-screen.png" &&
    fail "the English end screen is the Czech one"
echo "PASS"
