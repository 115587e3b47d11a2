#!/usr/bin/env bash
# Installs the Debian packages the project needs, group by group, and only
# those missing. Safe to run again and again: with everything installed it
# does nothing and says nothing.
#   install-deps.sh GROUP...       the groups' packages (the Makefile's targets
#                                  name the groups they need)
#   install-deps.sh                the same as `install-deps.sh all`
#   install-deps.sh --check-fresh  what `make check-fresh` needs on this machine
#   install-deps.sh --list GROUP   the group's packages, one a line
# The groups:
#   play     build and run the game and the setup dialog (make play, make build)
#   test     the plain suite: GoogleTest, benchmark, the PNG writer and Mesa's
#            offscreen renderer, the X servers and tools of the end-to-end tests
#   web      the browser build and its tests in Chromium
#   windows  the Windows build and its tests under Wine
#   package  the installation checks and the Debian package
#   fuzz     the fuzz targets: clang's libFuzzer and sanitizer runtime
#   deep     memcheck, and the launcher killed mid-save
#   all      every group above
set -euo pipefail

GROUPS_IN_ORDER=(play test web windows package fuzz deep)

declare -A GROUP_PACKAGES=(
  # Build tools; the game on SDL2, SDL2_mixer and Mesa, its kept falls on
  # zlib; the dialog on FLTK
  # (fluid is only recommended by libfltk1.3-dev, but FLTK's CMake package
  # names it and refuses to configure without it) in DejaVu Sans Condensed.
  [play]="cmake make g++ pkg-config
    libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
    libfltk1.3-dev fluid libsimpleini-dev fonts-dejavu-core fonts-dejavu-extra zlib1g-dev"
  # Unit tables and benchmarks; screenshots (libpng, OSMesa); a real X server
  # that switches modes, a virtual one, keystrokes, a window manager, sound
  # files measured; node for the page scripts' tables (tests/web_units); GTK 2,
  # whose file chooser FLTK loads as the system's own (the falls page's "Save").
  [test]="libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev libosmesa6-dev
    xserver-xorg-core xserver-xorg-video-dummy xvfb xdotool x11-xserver-utils x11-utils
    xauth procps sox libsox-fmt-all openbox libx11-dev nodejs libgtk2.0-0"
  # Debian's emscripten (nothing downloaded), Chromium driven by
  # puppeteer-core from the npm registry, make play-web's server; the setup
  # page's font cut down to its characters as WOFF2 (pyftsubset, from
  # fonttools, writes WOFF2 with python3-brotli) from fonts-dejavu-extra;
  # cwebp for the large pictures' copies.
  [web]="emscripten nodejs npm chromium python3 fonttools python3-fonttools python3-brotli
    fonts-dejavu-extra webp"
  # mingw-w64 with posix threads and its zlib, NSIS for the installer, and
  # Wine for the tests.
  [windows]="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libz-mingw-w64-dev
    nsis wine wine64"
  # The desktop's validators, man pages rendered with warnings, the icons'
  # PNG writer, dpkg-shlibdeps for CPack, lintian.
  [package]="desktop-file-utils appstream man-db file libpng-dev dpkg-dev lintian"
  [fuzz]="clang libclang-rt-14-dev"
  [deep]="valgrind strace"
)

# A fresh Debian root in namespaces of its own (unshare is util-linux's), and
# the X server and the window search of its `make play` phase.
CHECK_FRESH_PACKAGES="mmdebstrap util-linux git ca-certificates xvfb xdotool"

# Node.js from another Debian source (NodeSource's nodejs, say) carries its
# own npm and conflicts with Debian's npm package: a command already on the
# PATH counts as installed for these two.
declare -A BY_COMMAND=([nodejs]=node [npm]=npm)

usage() {
    echo "usage: install-deps.sh [GROUP...] | --check-fresh | --list GROUP" >&2
    echo "groups: ${GROUPS_IN_ORDER[*]} all" >&2
    exit 2
}

# The named groups in CHOSEN, "all" spelt out, each group once.
expand_groups() {  # group...
    local group seen=" "
    CHOSEN=()
    for group in "$@"; do
        [ "$group" = all ] || [ -n "${GROUP_PACKAGES[$group]:-}" ] || {
            echo "install-deps.sh: no group \"$group\"" >&2
            usage
        }
    done
    for group in "${GROUPS_IN_ORDER[@]}"; do
        if [[ " $* " == *" $group "* || " $* " == *" all "* ]]; then CHOSEN+=("$group"); fi
    done
}

installed() {  # package
    local p=$1
    if [ -n "${BY_COMMAND[$p]:-}" ] && command -v "${BY_COMMAND[$p]}" >/dev/null; then
        return 0
    fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"
}

missing_of() {  # package...
    local p
    for p in "$@"; do installed "$p" || echo "$p"; done
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
UPDATED=""

apt_update_once() {
    [ -n "$UPDATED" ] && return 0
    $SUDO apt-get update -qq
    UPDATED=1
}

# How many packages apt would unpack for these, their dependencies included.
count_to_install() {  # package...
    apt-get install -s --no-install-recommends "$@" 2>/dev/null | grep -c '^Inst ' || true
}

install_group() {  # name, package...
    local name=$1 missing total
    shift
    mapfile -t missing < <(missing_of "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    apt_update_once
    total=$(count_to_install "${missing[@]}")
    echo "install-deps: $name: installing ${#missing[@]} of its packages," \
         "$total with what they need: ${missing[*]}"
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    echo "install-deps: $name: done"
}

main() {
    local group packages
    case "${1:-}" in
        --check-fresh)
            # shellcheck disable=SC2086
            install_group check-fresh $CHECK_FRESH_PACKAGES
            return ;;
        --list)
            [ $# -eq 2 ] || usage
            expand_groups "$2"
            for group in "${CHOSEN[@]}"; do
                printf '%s\n' ${GROUP_PACKAGES[$group]}
            done
            return ;;
        -*) usage ;;
    esac
    [ $# -gt 0 ] || set -- all
    expand_groups "$@"
    for group in "${CHOSEN[@]}"; do
        packages=${GROUP_PACKAGES[$group]}
        # shellcheck disable=SC2086
        install_group "$group" $packages
    done
}

main "$@"
