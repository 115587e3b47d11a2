#!/usr/bin/env bash
# make test-web: the browser build's tests in Debian's Chromium.
#   tests/web/run.sh <web build dir> <native build dir> [node test files...]
# Prepares what the tests compare against, then runs them with node's test
# runner: the native screenshot tool's frames of the seeded fall (with and
# without effects), and copies of the test site (the site with a game the
# tests can watch, <web build>/test-site) whose pictures and sounds are the
# damaged files of the native tests (the fuzz seed generator's hand-made edge
# files).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_web=$(cd "$1" && pwd)
build_native=$(cd "$2" && pwd)
shift 2
work=$build_web/test-web
rm -rf "$work"
mkdir -p "$work/shots"

# puppeteer-core and pngjs at the versions of the lock file.
if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$here/node_modules"
fi

shoot() {
  "$build_native/tools/screenshot/kd_screenshot" --assets "$build_native/run" --seed 2024 \
    --steer 0 --sizes 800x600 "$@" >/dev/null
}
shoot --out "$work/reference" --bottles 8 --frames 300 --effects 1 --sizes all
shoot --out "$work/reference/no-effects" --bottles 8 --frames 300 --effects 0
# Two bottles for 120 frames with nothing held, then with each arrow held.
for key in 0 37 38 39 40; do
  shoot --out "$work/reference/hold-$key" --bottles 2 --frames 120 --hold $key
done
# The same two bottles racing the ghost of a fall that held the left arrow
# for those 120 frames, nothing held (kelvadro_race_*).
shoot --out "$work/reference/race-37" --bottles 2 --frames 120 --ghost 37
shoot --out "$work/reference/first-frame" --bottles 8 --frames 1 --effects 1

# The damaged files: six pictures and seven sounds to a site, as many sites
# as it takes to use every one.
c++ -std=c++17 -O1 -o "$work/seedgen" "$here/../fuzz/targets/seedgen.cpp"
mkdir -p "$work/seeds/"{assets,bmp,sound_file,settings,parameter_string}
cp "$build_web"/test-site/*.bmp "$build_web"/test-site/*.wav "$work/seeds/assets/"
"$work/seedgen" "$work/seeds" >/dev/null
pictures=(air.bmp flaska.bmp lahev2.bmp oblaka.bmp vontgame.bmp font.bmp)
sounds=(tuk01.wav tuk02.wav tuk03.wav tukm01.wav tukm02.wav tukm03.wav zblunk.wav)
# (the generator also sorts the good assets in, as asset-*: those are left out)
mapfile -t bad_pictures < <(cd "$work/seeds/bmp" && ls | grep -v '^asset-' | sort)
mapfile -t bad_sounds < <(cd "$work/seeds/sound_file" && ls | grep -v '^asset-' | sort)
sites=$(( (${#bad_pictures[@]} + 5) / 6 ))
sound_sites=$(( (${#bad_sounds[@]} + 6) / 7 ))
[ "$sound_sites" -gt "$sites" ] && sites=$sound_sites
hostile=()
for ((s = 0; s < sites; s++)); do
  dir=$work/hostile-$s
  cp -r "$build_web/test-site" "$dir"
  # (the precompressed copies are the good files': the server must send the
  # damaged ones, and so are the pictures' WebP copies: without them the game
  # page fetches the BMPs; and the generator does not run there, so the page
  # takes the site's files, as where making fails)
  rm -f "$dir"/*.br "$dir"/*.gz "$dir"/*.webp
  printf 'not a program' > "$dir/assetgen.wasm"
  for ((i = 0; i < 6; i++)); do
    n=$(( (s * 6 + i) % ${#bad_pictures[@]} ))
    cp "$work/seeds/bmp/${bad_pictures[$n]}" "$dir/${pictures[$i]}"
  done
  for ((i = 0; i < 7; i++)); do
    n=$(( (s * 7 + i) % ${#bad_sounds[@]} ))
    cp "$work/seeds/sound_file/${bad_sounds[$n]}" "$dir/${sounds[$i]}"
  done
  hostile+=("$dir")
done

# The test site with the site's service worker (written for the test site's
# own files: it keeps only files of its digests), for the offline tests.
cp -r "$build_web/test-site" "$work/offline-site"
node "$here/../../tools/web/make_sw.js" "$here/../../site/sw.js.in" "$work/offline-site" "$work/offline-site/sw.js"
export KD_OFFLINE_SITE=$work/offline-site

export KD_NATIVE_RUN=$build_native/run
export KD_SITE=$build_web/test-site KD_PRODUCTION_SITE=$build_web/site KD_REFERENCE=$work/reference KD_SHOTS=$work/shots
export KD_INI_CHOICES=$build_native/tests/launcher/kd_ini_choices
export KD_FALL_CHECK=$build_native/tests/sim/kd_fall_check
export KD_TODAY_WORLD=$build_native/tests/sim/kd_today_world
export KD_LAYOUT=$build_web/setup-layout.json KD_TEST_SITE=$build_web/test-site
export KD_HOSTILE_SITES=$(IFS=:; echo "${hostile[*]}")
tests=()
for t in "$@"; do tests+=("$(cd "$(dirname "$t")" && pwd)/$(basename "$t")"); done
[ ${#tests[@]} -eq 0 ] && tests=("$here"/*_test.js)
cd "$here"
node --test --test-concurrency=1 "${tests[@]}"
echo "Screenshots to look at: $work/shots"
