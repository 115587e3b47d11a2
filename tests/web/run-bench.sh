#!/usr/bin/env bash
# make bench-web: the browser build's benchmark (bench/web/bench.js) on a copy
# of the test site (its game keeps KelvadroStats) with the benchmark's own
# pages added: the floor, the empty frame and the limit, which draws the
# frame file the native build records (bench/render).
#   tests/web/run-bench.sh <web build dir> <native build dir> [--frames | --falls | --assets | --variants [query ...]]
# --frames measures the frames only, without the page weight and load times;
# --falls measures the kept falls alone (their links' lengths, the seek to a
# fall's end), with no native build's frame needed;
# --assets measures the game page's made pictures and sounds alone (the
# bytes and time to its first frame, the making, a second visit);
# --variants measures the limit page's variants (where its frame's cost goes),
# and the limit page with each query given ("?batches=0,2", see limit.html).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_web=$(cd "$1" && pwd)
frame=$2/bench/render/bench_frame.kdf
[ "${3:-}" = --falls ] || [ "${3:-}" = --assets ] || [ -f "$frame" ] || { echo "run-bench.sh: $frame is missing (build the target kd_bench_frame)" >&2; exit 1; }
if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$here/node_modules"
fi
# (and a copy with the site's service worker, written for its own files,
# for the first visit's bytes on the wire: the other pages go without it)
worker_site=$build_web/bench-worker-site
rm -rf "$worker_site"
cp -a "$build_web/test-site" "$worker_site"
rm -f "$worker_site"/contract.*  # (the test site's own page, no part of the site)
node "$here/../../tools/web/make_sw.js" "$here/../../site/sw.js.in" "$worker_site" "$worker_site/sw.js"
export KD_WORKER_SITE=$worker_site
site=$build_web/bench-site
rm -rf "$site"
cp -a "$build_web/test-site" "$site"
cp "$here"/../../bench/web/{floor,empty,limit}.html "$here"/../../bench/web/{bench_page,frame_file}.js "$site/"
[ -f "$frame" ] && cp "$frame" "$site/"
NODE_PATH=$here/node_modules node "$here/../../bench/web/bench.js" "$site" "${@:3}"
