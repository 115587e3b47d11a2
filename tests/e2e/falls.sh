#!/usr/bin/env bash
# A fall kept and watched again, in the real game on the Xorg dummy server:
# a fall steered with real keystrokes and ended with Escape is kept in the
# data folder; `Kelvadro --watch FILE` plays it again to its end, where the
# bar says the replay ended as the fall did; the same fall as a link plays
# the same; a damaged file is named in a box and the game ends with code 1.
# The kept fall is raced (a new fall of its world, kept beside it) and
# today's fall is played and kept as the day's. The watched fall and a
# frame of the race are saved in KD_E2E_SHOTS for a person to look at.
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_E2E_SHOTS:?KD_E2E_SHOTS must name the screenshot folder}"

export XDG_DATA_HOME="$TEST_WORK/data"
FALLS="$XDG_DATA_HOME/kelvadro/falls"
e2e_start_x

echo "== a fall played and kept"
e2e_start_game 2_AFA
e2e_expect_drawn
e2e_wait_game_focus
hold_key Left 0.6
hold_key Down 0.4
e2e_end_fall
e2e_close_with_escape
kept=("$FALLS"/*.kdfall)
[ ${#kept[@]} = 1 ] && [ -s "${kept[0]}" ] || fail "expected one kept fall in $FALLS, found: $(ls -A "$FALLS" 2>&1)"
echo "kept ${kept[0]##*/} ($(stat -c %s "${kept[0]}") bytes)"
cp "${kept[0]}" "$KD_E2E_SHOTS/falls-kept.kdfall"

# Watches FALL (a file or a link) to its end: End, then the bar's verdict.
watch_to_end() {  # fall, screenshot name
    e2e_start_game --watch "$1"
    e2e_expect_drawn
    local game
    game=$(e2e_game_window 10)
    e2e_wait_game_focus
    wait_until "xdotool key End && \"\$KD_XPROBE\" watched $game 1 >/dev/null" 30 ||
        fail "the watched fall did not end as it was recorded: $("$KD_XPROBE" watched "$game" 0)"
    "$KD_XPROBE" shot "$KD_E2E_SHOTS/$2.png" "$game" || fail "no picture of the watched fall"
    "$KD_XPROBE" find Chyba 0.1 >/dev/null && fail "a message box came up while watching"
    xdotool key Escape
    e2e_wait_game 10
    [ "$GAME_RC" = 0 ] || fail "the watching game ended with code $GAME_RC"
    wait_display_mode "$DESKTOP_MODE" 10
}

echo "== the kept fall watched from a folder with blanks and Czech letters"
mkdir -p "$TEST_WORK/můj pád"
cp "${kept[0]}" "$TEST_WORK/můj pád/první pád.kdfall"
watch_to_end "$TEST_WORK/můj pád/první pád.kdfall" falls-watched

echo "== the same fall as a link"
link="http://localhost:8000/#fall=$(base64 -w0 <"${kept[0]}" | tr '+/' '-_' | tr -d '=')"
watch_to_end "$link" falls-watched-link

echo "== the kept fall raced"
e2e_start_game --race "$TEST_WORK/můj pád/první pád.kdfall" 2_AFA
e2e_expect_drawn
game=$(e2e_game_window 10)
e2e_wait_game_focus
"$KD_XPROBE" find Chyba 0.1 >/dev/null && fail "a message box came up while racing"
"$KD_XPROBE" shot "$KD_E2E_SHOTS/falls-race.png" "$game" || fail "no picture of the race"
e2e_end_fall
e2e_close_with_escape
[ "$(ls "$FALLS" | wc -l)" = 2 ] || fail "the race was not kept beside the raced fall: $(ls "$FALLS")"
seed=${kept[0]##*-}
ls "$FALLS" | grep -v "^${kept[0]##*/}\$" | grep -q -- "-$seed\$" ||
    fail "the race was not kept in the raced fall's world (seed ${seed%.kdfall}): $(ls "$FALLS")"

echo "== today's fall"
e2e_start_game --today 2_AFA
e2e_expect_drawn
e2e_end_fall
e2e_close_with_escape
[ "$(ls "$FALLS" | wc -l)" = 3 ] || fail "today's fall was not kept: $(ls "$FALLS")"

echo "== a damaged fall is named, to watch and to race"
head -c 20 "${kept[0]}" >"$TEST_WORK/cut.kdfall"
for option in --watch --race; do
    e2e_start_game "$option" "$TEST_WORK/cut.kdfall"
    box=$("$KD_XPROBE" find Chyba 20) || fail "no box for a damaged fall ($option)"
    e2e_answer_box "$box" Chyba
    e2e_wait_game 10
    [ "$GAME_RC" = 1 ] || fail "exit code $GAME_RC for a damaged fall ($option), expected 1"
done
[ "$(ls "$FALLS" | wc -l)" = 3 ] || fail "a damaged fall changed the kept falls: $(ls "$FALLS")"
echo "falls: ok"
