#!/usr/bin/env bash
# A fall with 31 opponents, steered with the arrow keys, recorded through
# SDL's disk audio driver: the recording holds knocks and splashes, each one
# a real start of one of the game's own WAV files.
source "$(dirname "$0")/e2e_lib.sh"
: "${KD_SOUNDSCAN:?KD_SOUNDSCAN must name kd_e2e_soundscan}"
e2e_start_x
recording=$TEST_WORK/recording.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$recording e2e_start_game 1_AaA
e2e_game_window 15 >/dev/null
wait_display_mode 640x480 15
e2e_expect_drawn 20
e2e_wait_game_focus
# About a minute of fall: steer towards the column and around in it, each
# arrow held as long as a player would (the holds pace the steering; they
# wait for nothing).
end=$((SECONDS + ${KD_E2E_FALL_SECONDS:-60}))
while [ $SECONDS -lt $end ] && kill -0 "$GAME_PID" 2>/dev/null; do
    for key in Up Left Down Right; do
        hold_key "$key" 0.7
    done
done
e2e_close_with_escape
[ -s "$recording" ] || fail "nothing was recorded"
cd "$KD_RUN_DIR"
scan=$("$KD_SOUNDSCAN" "$recording" tuk01.wav tuk02.wav tuk03.wav tukm01.wav tukm02.wav tukm03.wav zblunk.wav)
echo "$scan"
knocks=$(echo "$scan" | awk '$1 ~ /^tuk/ && $2 > 0 {n += $2} END {print n + 0}')
splashes=$(echo "$scan" | awk '$1 == "zblunk.wav" {print $2}')
[ "$knocks" -ge 1 ] || fail "no knock in the recording"
[ "${splashes:-0}" -ge 1 ] || fail "no splash in the recording"
echo "PASS ($knocks knocks, $splashes splashes)"
