#!/usr/bin/env bash
# Runs a test program on a fresh Xorg dummy server (the modes 640x480 to
# 1280x1024, a window manager), with silent audio:   on_xorg.sh PROGRAM [ARGS]
set -euo pipefail
xserver=${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/xserver.sh
display=$("$xserver" start) || { echo "FAIL: the Xorg dummy server did not start"; exit 1; }
trap '"$xserver" stop "$display"' EXIT
DISPLAY=$display SDL_AUDIODRIVER=dummy "$@"
