#!/usr/bin/env bash
# A real X server that really switches display modes, for end-to-end tests:
# Xorg with the dummy video driver, its desktop at 1280x1024 and the modes
# 640x480 to 1280x1024 on offer, RANDR on, no VT, plus a window manager
# (openbox) so that focus, minimising and activation behave as on a desktop.
#
#   xserver.sh start [--without-mode WxH] [--no-wm]   prints the display (":93")
#   xserver.sh stop DISPLAY
#
# Each server lives in its own folder /tmp/kd-xserver-N (config, log, pids).
# Xorg needs root. `start` fails loudly when the server does not come up.
# The waits are test_lib.sh's; nothing here is pushed on its clean-up stack,
# so a started server outlives this script, as it must.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/test_lib.sh"

die() { echo "xserver.sh: $*" >&2; exit 1; }

write_config() {  # folder, mode to leave out
    local dir=$1 without=$2 vrefresh="48.0-75.0"
    # Xorg adds the standard modes that fit the monitor's range; to take one
    # away, the range must shut out its standard timing (1152x864 is 75 Hz).
    [ -n "$without" ] && vrefresh="48.0-70.0"
    {
        cat <<CONF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 28.0-80.0
    VertRefresh $vrefresh
CONF
        local line
        while read -r line; do
            local name=${line%% *}
            [ "$name" = "\"$without\"" ] && continue
            echo "    Modeline $line"
        done <<'MODES'
"1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
"1152x864" 81.62 1152 1216 1336 1520 864 865 868 895 -hsync +vsync
"1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
"800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
"640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
MODES
        local modes='"1280x1024" "1152x864" "1024x768" "800x600" "640x480"'
        [ -n "$without" ] && modes=${modes//\"$without\"/}
        cat <<CONF
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes $modes
        Virtual 1280 1024
    EndSubSection
EndSection
CONF
    } > "$dir/xorg.conf"
}

free_display() {
    local n
    for n in $(seq 90 189); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/kd-xserver-$n" ]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

start() {
    local without="" wm=1
    while [ $# -gt 0 ]; do
        case $1 in
            --without-mode) without=$2; shift 2 ;;
            --no-wm) wm=0; shift ;;
            *) die "unknown option $1" ;;
        esac
    done
    command -v Xorg >/dev/null || die "Xorg is not installed (tools/install-deps.sh)"
    [ "$(id -u)" -eq 0 ] || die "Xorg with the dummy driver needs root"
    local n dir attempt
    for attempt in 1 2 3 4 5; do
        n=$(free_display) || die "no free display number"
        dir=/tmp/kd-xserver-$n
        mkdir "$dir" 2>/dev/null || continue  # taken by a parallel start
        mkdir -p "$dir/conf.d"
        write_config "$dir" "$without"
        Xorg ":$n" -config "$dir/xorg.conf" -configdir "$dir/conf.d" -noreset -nolisten tcp \
            +extension RANDR -novtswitch -sharevts -logfile "$dir/Xorg.log" \
            >"$dir/Xorg.out" 2>&1 </dev/null &
        echo $! > "$dir/xorg.pid"
        if wait_until "DISPLAY=:$n xrandr >/dev/null 2>&1" 15; then
            if [ $wm -eq 1 ]; then
                DISPLAY=":$n" openbox --sm-disable >"$dir/openbox.log" 2>&1 </dev/null &
                echo $! > "$dir/wm.pid"
                # Up to 5 s for the window manager to announce itself; a
                # slow one does not make the server a failure.
                wait_until "DISPLAY=:$n xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" 5 ||
                    true
            fi
            echo ":$n"
            return 0
        fi
        stop ":$n" || true
        echo "xserver.sh: Xorg :$n did not start, log follows" >&2
        tail -20 "$dir/Xorg.log" >&2 2>/dev/null || cat "$dir/Xorg.out" >&2 || true
    done
    die "Xorg with the dummy driver would not start"
}

kill_pidfile() {
    [ -f "$1" ] || return 0
    stop_process "$(cat "$1")" 5
}

stop() {
    local n=${1#:}
    [ -n "$n" ] || die "stop needs a display"
    local dir=/tmp/kd-xserver-$n
    [ -d "$dir" ] || return 0
    kill_pidfile "$dir/wm.pid"
    kill_pidfile "$dir/xorg.pid"
    rm -rf "$dir"
}

case ${1:-} in
    start) shift; start "$@" ;;
    stop) shift; stop "$@" ;;
    *) die "usage: xserver.sh start [--without-mode WxH] [--no-wm] | stop DISPLAY" ;;
esac
