#!/usr/bin/env bash
# Configures the browser build: emscripten's CMake toolchain from Debian's
# package, with node able to see Debian's node modules (acorn, which
# emscripten's JavaScript optimiser needs).
#   cmake/emscripten.sh <source dir> <build dir> [cmake arguments...]
set -euo pipefail
source_dir=$1
build_dir=$2
shift 2
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
exec emcmake cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
