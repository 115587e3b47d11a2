#!/usr/bin/env bash
# Runs a test program on a fresh Xorg dummy server (the modes 640x480 to
# 1280x1024, a window manager), with silent audio:   on_xorg.sh PROGRAM [ARGS]
source "$(dirname "$0")/test_lib.sh"
start_xorg
SDL_AUDIODRIVER=dummy "$@"
