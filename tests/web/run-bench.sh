#!/usr/bin/env bash
# make bench-web: the browser build's benchmark (bench/web/bench.js) on a copy
# of the test site (its game keeps KelvadroStats) with the floor page added.
#   tests/web/run-bench.sh <web build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_web=$(cd "$1" && pwd)
if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$here/node_modules"
fi
site=$build_web/bench-site
rm -rf "$site"
cp -a "$build_web/test-site" "$site"
cp "$here/../../bench/web/floor.html" "$site/"
NODE_PATH=$here/node_modules node "$here/../../bench/web/bench.js" "$site"
