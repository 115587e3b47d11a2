#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing.
# Safe to run again and again: with everything installed it does nothing.
#   install-deps.sh                what the build, `make play` and every test need
#   install-deps.sh --check-fresh  what `make check-fresh` needs on this machine
set -euo pipefail

packages=(
  # Build
  cmake make g++ pkg-config
  # Game
  libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dev libglu1-mesa-dev libosmesa6-dev
  libgl1-mesa-dri
  # Launcher
  # (fluid is only recommended by libfltk1.3-dev, but FLTK's CMake package
  # names it and refuses to configure without it)
  libfltk1.3-dev fluid libsimpleini-dev fonts-dejavu-core fonts-dejavu-extra
  # Tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev
  # End-to-end tests: a real X server that switches modes, a virtual one, keystrokes
  xserver-xorg-core xserver-xorg-video-dummy xvfb xdotool x11-xserver-utils x11-utils
  xauth procps sox libsox-fmt-all openbox libx11-dev
  # Hardening: fuzz targets (clang's libFuzzer), memcheck, the launcher killed mid-save
  clang libclang-rt-14-dev valgrind strace
  # Installation checks and the Debian package: the desktop's validators,
  # man pages rendered with warnings, dpkg-shlibdeps for CPack, lintian
  desktop-file-utils appstream man-db file dpkg-dev lintian
  # The browser build (Debian's emscripten, nothing downloaded), its tests in
  # Debian's Chromium driven by puppeteer-core from the npm registry, and
  # make play-web's server
  emscripten nodejs npm chromium python3
  # Windows build (mingw-w64, posix threads) and its tests under Wine
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64
)

if [ "${1:-}" = "--check-fresh" ]; then
  # A fresh Debian root in namespaces of its own (unshare is util-linux's).
  packages=(mmdebstrap util-linux git ca-certificates)
fi

# Node.js from another Debian source (NodeSource's nodejs, say) carries its
# own npm and conflicts with Debian's npm package: a command already on the
# PATH counts as installed for these two.
declare -A by_command=([nodejs]=node [npm]=npm)

missing=()
for p in "${packages[@]}"; do
  if [ -n "${by_command[$p]:-}" ] && command -v "${by_command[$p]}" >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
