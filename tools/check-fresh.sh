#!/usr/bin/env bash
# make check-fresh: the project as a newcomer meets it. A minimal Debian
# bookworm root (mmdebstrap, variant minbase, plus make, git and
# ca-certificates), the committed HEAD cloned into /root inside it, and there,
# as root: `make play` from the untouched clone under a virtual X server (the
# dialog "Kelvadro Setup" must appear and stay up; its time and the packages
# it installed are printed), then `make build` and `make test` whole.
# KD_FRESH_PLAY_ONLY=1 stops after `make play`.
#
# The root runs in mount and PID namespaces of its own: whatever it mounts
# goes with the namespace, even when the run is interrupted, and every process
# in it ends with it. The day's base root and the downloaded packages are kept
# under $KD_FRESH_CACHE (/var/tmp/kelvadro-check-fresh); each run starts from
# an untouched copy of that base, so a second run downloads nothing.
#
# The mirror is read at run time from this machine's own apt sources, and the
# machine's local TLS trust anchors are carried in (see carry_local_anchors).
# Prints the time of each phase and, last, one line: pass, or fail and why.
# Needs root, util-linux's unshare, mmdebstrap, Xvfb and xdotool; without them
# it says so and fails, it never tests this machine instead.
set -euo pipefail

SUITE=bookworm
CACHE=${KD_FRESH_CACHE:-/var/tmp/kelvadro-check-fresh}
CHROOT_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

verdict() {  # PASS|FAIL, what
    echo "check-fresh: $1: $2"
}

refuse() {  # one line, then fail
    verdict FAIL "$*"
    exit 1
}

# ---------------------------------------------------------------------------
# Outside: what the run needs, the apt sources, the day's base root

preflight() {
    [ "$(id -u)" -eq 0 ] || refuse "needs root (mmdebstrap, chroot and mounts)"
    command -v mmdebstrap >/dev/null || refuse "mmdebstrap is not installed (apt-get install mmdebstrap)"
    command -v unshare >/dev/null || refuse "unshare (util-linux) is not installed"
    command -v Xvfb >/dev/null || refuse "Xvfb is not installed (apt-get install xvfb)"
    command -v xdotool >/dev/null || refuse "xdotool is not installed (apt-get install xdotool)"
    unshare --mount --pid --fork --mount-proc --propagation private true 2>/dev/null ||
        refuse "this machine gives no mount and PID namespaces (unshare --mount --pid failed)"
    git -C "$REPO" rev-parse --verify -q HEAD >/dev/null || refuse "$REPO has no commit to check"
}

# The Debian sources of this machine for $SUITE and its updates and security
# suites, as one-line entries, from sources.list and the deb822 .sources files.
debian_sources() {
    local files=() f
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && files+=("$f")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk -v suite="$SUITE" '
        function wanted(s) { return s ~ ("^" suite "(-updates|-security)?$") }
        function flush(   n, i, j, us, ss) {
            if (types ~ /(^| )deb( |$)/ && enabled) {
                n = split(uris, us, " "); split(suites, ss, " ")
                for (i = 1; i <= n; i++) for (j in ss) if (wanted(ss[j]))
                    print "deb " us[i] " " ss[j] " " (comps == "" ? "main" : comps)
            }
            types = uris = suites = comps = ""; enabled = 1
        }
        BEGIN { enabled = 1 }
        FNR == 1 { flush() }
        /^[ \t]*#/ { next }
        FILENAME !~ /\.sources$/ {
            line = $0; gsub(/\[[^]]*\]/, "", line); n = split(line, w, " ")
            if (w[1] == "deb" && n >= 3 && wanted(w[3])) print line
            next
        }
        /^[ \t]*$/ { flush(); next }
        { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
          if (key == "types") types = $0
          else if (key == "uris") uris = $0
          else if (key == "suites") suites = $0
          else if (key == "components") comps = $0
          else if (key == "enabled") enabled = (tolower($0) != "no") }
        END { flush() }
' "${files[@]}" | awk '!seen[$0]++'
}

# The day's base root as a tarball; made once a day, older ones removed.
base_root() {
    local sources=$1 today base
    today=$(date +%F)
    base=$CACHE/base-$SUITE-$today.tar
    mkdir -p "$CACHE/archives"
    if [ ! -f "$base" ]; then
        rm -rf "$CACHE"/base-*
        echo "check-fresh: making the base root of $today (mmdebstrap $SUITE minbase)"
        # The package lists stay in the base, so the project's own apt-get
        # update finds them current; the packages go to the shared cache.
        printf '%s\n' "$sources" | mmdebstrap --variant=minbase --mode=root \
            --include=make,git,ca-certificates --skip=cleanup/apt/lists \
            --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
            --setup-hook="sync-in $CACHE/archives /var/cache/apt/archives/" \
            --customize-hook="sync-out /var/cache/apt/archives $CACHE/archives" \
            "$SUITE" "$CACHE/partial.tar" - >"$CACHE/mmdebstrap.log" 2>&1 || {
            tail -5 "$CACHE/mmdebstrap.log"
            rm -f "$CACHE/partial.tar"
            return 1
        }
        mv "$CACHE/partial.tar" "$base"
    else
        echo "check-fresh: the base root of $today is cached"
    fi
    BASE=$base
}

# ---------------------------------------------------------------------------
# Inside the namespaces: the root, its mounts, the phases

MOUNTED=()

# Each mount is noted before the next, so a failure leaves nothing unnoted.
mount_at() {  # mount point, mount arguments...
    local point=$1
    shift
    mount "$@" "$point" || return 1
    MOUNTED+=("$point")
}

mount_root() {
    mount_at "$ROOT/proc" -t proc proc &&
    mount_at "$ROOT/sys" --rbind /sys && mount --make-rslave "$ROOT/sys" &&
    mount_at "$ROOT/dev" --rbind /dev && mount --make-rslave "$ROOT/dev" &&
    mount_at "$ROOT/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs &&
    mount_at "$ROOT/run" -t tmpfs -o mode=755,nosuid,nodev tmpfs &&
    mount_at "$ROOT/var/cache/apt/archives" --bind "$CACHE/archives" &&
    share_x_sockets
}

# X display numbers are the machine's, not the root's: an X server listens on
# an abstract socket that every root on the machine shares, so a client in
# here could reach a server of this machine's by its number. With the socket
# folder shared, the tests in here see which numbers are taken, and this
# machine's see theirs.
share_x_sockets() {
    mkdir -p /tmp/.X11-unix "$ROOT/tmp/.X11-unix" && chmod 1777 /tmp/.X11-unix "$ROOT/tmp/.X11-unix" &&
    mount_at "$ROOT/tmp/.X11-unix" --bind /tmp/.X11-unix
}

unmount_root() {
    local i
    for (( i = ${#MOUNTED[@]} - 1; i >= 0; i-- )); do
        umount -R "${MOUNTED[i]}" 2>/dev/null || umount -R -l "${MOUNTED[i]}" 2>/dev/null || true
    done
    MOUNTED=()
}

ROOT_ENV=(HOME=/root USER=root LOGNAME=root PATH="$CHROOT_PATH" LANG=C.UTF-8 TERM="${TERM:-dumb}")

in_root() {  # command line, run by bash as root in the clone
    chroot "$ROOT" /usr/bin/env -i "${ROOT_ENV[@]}" /bin/bash -c "cd /root/kelvadro && $1"
}

root_packages() {  # how many packages the root has installed
    chroot "$ROOT" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'
}

# A player's first command: `make play` in the untouched clone, until the
# dialog "Kelvadro Setup" is on the screen, then it must stay up 5 s. The X
# server is this machine's Xvfb (the root shares its socket folder): one
# installed in the root first would bring part of what make play must
# install, and the count of its packages would be off. Runs in a subshell,
# with the clone's test library.
play_from_nothing() {
    source "$ROOT/root/kelvadro/tests/support/test_lib.sh"
    start_xvfb 1024x768x24
    local before started window="" took installed
    before=$(root_packages)
    started=$(date +%s)
    setsid chroot "$ROOT" /usr/bin/env -i "${ROOT_ENV[@]}" DISPLAY="$DISPLAY" \
        /bin/bash -c "cd /root/kelvadro && make play" >"$WORK/make-play.log" 2>&1 </dev/null &
    PLAY_PID=$!
    stop_play() { kill -TERM -- "-$PLAY_PID" 2>/dev/null || true; stop_process "$PLAY_PID"; }
    on_exit stop_play
    on_failure tail -20 "$WORK/make-play.log"
    dialog() { xdotool search --name '^Kelvadro Setup$' 2>/dev/null | head -n1; }
    wait_until 'window=$(dialog); [ -n "$window" ] || ! kill -0 $PLAY_PID 2>/dev/null' \
        "$PLAY_SECONDS" || true
    took=$(( $(date +%s) - started ))
    [ -n "$window" ] || fail "make play showed no window \"Kelvadro Setup\" in $took s"
    installed=$(( $(root_packages) - before ))
    grep -a -E '^install-deps: |^\[ *[0-9]+%\]' "$WORK/make-play.log" | sed -n '1,3p;$p' || true
    echo "check-fresh: make play opened the dialog in $took s, installing $installed packages"
    echo "make play: dialog in $took s, $installed packages" > "$WORK/play-figures"
    sleep 5
    kill -0 $PLAY_PID 2>/dev/null || fail "make play ended while its dialog should be up"
    [ -n "$(dialog)" ] || fail "the dialog \"Kelvadro Setup\" went away by itself"
    echo "the dialog stayed up for 5 s"
}
PLAY_SECONDS=${KD_FRESH_PLAY_SECONDS:-1500}

# The first CMake error with its message, on one line: CMake indents the
# message under the error and spreads it over lines and blank lines.
cmake_error() {  # log
    awk '/CMake Error/ && !found { found = 1; text = $0; next }
         found { if ($0 ~ /^[ \t]*$/) next
                 if ($0 !~ /^[ \t]/ || ++lines > 4) exit
                 sub(/^[ \t]+/, ""); text = text " " $0 }
         END { if (found) print text }' "$1" | sed -E 's/([.!]) .*/\1/'
}

# What a failed phase's output says of the cause, on one line.
cause_of() {  # log
    local log=$1 line="" pattern
    if grep -aq 'The following tests FAILED' "$log"; then
        line="tests failed: $(sed -n '/The following tests FAILED/,$p' "$log" |
            grep -aE '^[[:space:]]+[0-9]+ - ' | sed -E 's/^[[:space:]]+[0-9]+ - ([^ ]+).*/\1/' |
            paste -sd, | sed 's/,/, /g')"
    fi
    [ -n "$line" ] || line=$(grep -a -m1 -E -o '^E: .*' "$log" || true)
    [ -n "$line" ] || line=$(cmake_error "$log")
    for pattern in 'fatal error: .*' '[^ ]*: error: .*' '^FAIL: .*' '^npm (ERR!|error) request to .*' '\*\*\* .*'; do
        [ -z "$line" ] || break
        line=$(grep -a -m1 -E -o "$pattern" "$log" 2>/dev/null || true)
    done
    [ -n "$line" ] || line=$(grep -a -v '^[[:space:]]*$' "$log" | tail -n1)
    printf '%s' "${line:0:300}" | tr -d '\r'
}

run_phase() {  # name, command...
    local name=$1 start rc=0
    shift
    start=$(date +%s)
    echo "check-fresh: == $name"
    ( "$@" ) 2>&1 | tee "$WORK/$name.log" || rc=${PIPESTATUS[0]}
    local took=$(( $(date +%s) - start ))
    echo "$name $took $rc" >> "$WORK/phases"
    echo "check-fresh: phase $name: ${took} s, $([ $rc -eq 0 ] && echo passed || echo "failed ($rc)")"
    if [ $rc -ne 0 ]; then
        echo "$name: $(cause_of "$WORK/$name.log")" > "$WORK/cause"
        return 1
    fi
}

timed() {  # name, function...
    local name=$1 start rc=0
    shift
    start=$(date +%s)
    "$@" || rc=$?
    local took=$(( $(date +%s) - start ))
    echo "$name $took $rc" >> "$WORK/phases"
    echo "check-fresh: phase $name: ${took} s, $([ $rc -eq 0 ] && echo passed || echo "failed ($rc)")"
    return $rc
}

# The machine's own TLS trust anchors (a company CA, a proxy that inspects
# TLS) go into the root as they go into any new machine of this place, like
# its resolv.conf: without them npm cannot reach its registry through such a
# proxy. Debian's bundle of public anchors is the root's own.
carry_local_anchors() {
    local dir=/usr/local/share/ca-certificates
    [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] || return 0
    cp -R "$dir/." "$ROOT$dir/" &&
        chroot "$ROOT" /usr/sbin/update-ca-certificates >/dev/null
}

prepare_root() {
    mkdir "$ROOT" && tar -C "$ROOT" -xf "$BASE" || return 1
    cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf" || return 1
    mount_root || return 1
    carry_local_anchors || return 1
    git clone -q --no-hardlinks "$REPO" "$ROOT/root/kelvadro" &&
        git -C "$ROOT/root/kelvadro" checkout -q --detach "$COMMIT" || return 1
    echo "check-fresh: $COMMIT cloned into /root/kelvadro"
}

inside() {
    trap 'unmount_root' EXIT
    trap 'exit 130' INT TERM
    timed copy prepare_root || { echo "copy: could not prepare the root" > "$WORK/cause"; return 1; }
    run_phase play play_from_nothing || return 1
    [ -z "${KD_FRESH_PLAY_ONLY:-}" ] || return 0
    run_phase build in_root "make build" || return 1
    run_phase test in_root "make test" || return 1
}

# ---------------------------------------------------------------------------

cached_packages() { find "$CACHE/archives" -maxdepth 1 -name '*.deb' | wc -l; }

summary() {  # rc
    local parts="" name took rc total=$(( $(date +%s) - STARTED ))
    if [ -f "$WORK/phases" ]; then
        while read -r name took rc; do parts+="$name ${took} s, "; done < "$WORK/phases"
    fi
    if [ "$1" -eq 0 ]; then
        local figures=""
        [ -f "$WORK/play-figures" ] && figures="$(cat "$WORK/play-figures"); "
        local what="make play, make build and make test"
        [ -z "${KD_FRESH_PLAY_ONLY:-}" ] || what="make play"
        verdict PASS "$what passed in a fresh $SUITE root (${figures}${parts}total ${total} s)"
    elif [ -f "$WORK/cause" ]; then
        verdict FAIL "$(cat "$WORK/cause") (${parts}total ${total} s)"
    else
        verdict FAIL "interrupted or broken off (exit $1; ${parts}total ${total} s)"
    fi
}

outside() {
    STARTED=$(date +%s)
    preflight
    COMMIT=$(git -C "$REPO" rev-parse HEAD)
    local sources
    sources=$(debian_sources)
    [ -n "$sources" ] || refuse "no Debian $SUITE source in this machine's apt sources"
    local start=$STARTED
    base_root "$sources" || refuse "mmdebstrap could not make the base root (see $CACHE/mmdebstrap.log)"
    echo "check-fresh: phase base: $(( $(date +%s) - start )) s"
    local packages_before
    packages_before=$(cached_packages)
    WORK=$(mktemp -d "$CACHE/run-XXXXXX")
    echo "base $(( $(date +%s) - start )) 0" > "$WORK/phases"
    # In the background, so that an interrupt reaches it at once: unshare then
    # ends, and --kill-child takes the namespace and everything in it along.
    KD_FRESH_WORK=$WORK KD_FRESH_BASE=$BASE KD_FRESH_COMMIT=$COMMIT KD_FRESH_REPO=$REPO \
        unshare --mount --pid --fork --kill-child --mount-proc --propagation private \
        -- bash "$SELF" --inside &
    INNER=$!
    trap 'echo "check-fresh: interrupted"; kill -TERM $INNER 2>/dev/null' INT TERM
    local rc=0
    wait $INNER || rc=$?
    while kill -0 $INNER 2>/dev/null; do wait $INNER || rc=$?; done
    trap - INT TERM
    echo "check-fresh: packages downloaded in this run: $(( $(cached_packages) - packages_before )) (cached: $(cached_packages))"
    summary $rc
    # Nothing is mounted here (the mounts lived in the namespace), and
    # --one-file-system keeps the removal inside the run's own folder.
    if [ -z "${KD_FRESH_KEEP:-}" ]; then rm -rf --one-file-system "$WORK"; fi
    return $rc
}

SELF=$(readlink -f "$0")
if [ "${1:-}" = "--inside" ]; then
    WORK=$KD_FRESH_WORK BASE=$KD_FRESH_BASE COMMIT=$KD_FRESH_COMMIT REPO=$KD_FRESH_REPO
    ROOT=$WORK/root
    inside
else
    REPO=$(git -C "${1:-$(dirname "$SELF")/..}" rev-parse --show-toplevel 2>/dev/null) ||
        refuse "run it from the project's checkout"
    outside
fi
