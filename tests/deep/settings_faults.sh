#!/usr/bin/env bash
# The faults of kd.ini, each under the real KDSetup on Xorg's dummy driver
# with a window manager: the dialog is opened on a kd.ini of known bytes and
# closed like the close box, which saves. Every case must leave kd.ini byte
# for byte wholly old or wholly new. Where the write is refused (full disk,
# file-size limit, read-only folder, kd.ini a folder) the launcher shows
# "Unable to write to kd.ini" and ends with exit code 0; a symbolic link
# survives and its target takes the new settings; a launcher killed at each
# step of the save leaves the old file up to the rename and the new one after.
# Needs root: mounts, and a player without root's rights.
source "${KD_E2E_DIR:?KD_E2E_DIR must name tests/e2e}/e2e_lib.sh"
[ -x "$KD_RUN_DIR/KDSetup" ] || fail "no launcher at $KD_RUN_DIR/KDSetup"
[ "$(id -u)" -eq 0 ] || fail "the fault table needs root (mounts, a second user)"
command -v strace >/dev/null || fail "strace is not installed (tools/install-deps.sh)"

MESSAGE="Unable to write to kd.ini"
CASES=$TEST_WORK/cases
mkdir -p "$CASES"
chmod 755 "$TEST_WORK" "$CASES"
MOUNTS=()
LAUNCHER_PID=""

faults_cleanup() {
    local m
    if [ -n "$LAUNCHER_PID" ]; then
        pkill -KILL -P "$LAUNCHER_PID" 2>/dev/null || true
        kill -KILL "$LAUNCHER_PID" 2>/dev/null || true
    fi
    for m in "${MOUNTS[@]}"; do umount -l "$m" 2>/dev/null || true; done
}

# The file the player had: a note of their own (long enough that a limit of
# 200 bytes cuts the new file short) and values the dialog brings into range,
# so the file it writes differs in every setting.
OLD=$TEST_WORK/old.ini
NEW=$TEST_WORK/new.ini
{
    printf '; My settings for Kelvadro. %0200d\n' 0
    printf '[Grafika]\n3DAccel=on\nRozliseni=9\n\n[Zvuk]\nEfekty=yes\n\n[Hra]\nOponenti=40\n'
} > "$OLD"
# What the save makes of it: the four lines changed, every other byte kept.
sed -e 's/^3DAccel=on$/3DAccel=OFF/' -e 's/^Rozliseni=9$/Rozliseni=-1/' \
    -e 's/^Efekty=yes$/Efekty=OFF/' -e 's/^Oponenti=40$/Oponenti=31/' "$OLD" > "$NEW"

# A fresh config folder for a case: $CASES/<name>/config/kelvadro.
case_folder() {
    local folder=$CASES/$1/config/kelvadro
    mkdir -p "$folder" "$CASES/$1/home"
    chmod -R 755 "$CASES/$1"
    echo "$folder"
}

LAUNCHER_RC=""
SAW_MESSAGE=0
DIALOG=""

# Starts KDSetup (behind the given wrapper command, if any) on the case's
# config folder and closes its dialog as the close box does.
open_and_close() {  # case, wrapper...
    local name=$1; shift
    local out=$CASES/$name/launcher.out
    # Through a pipe: a file-size limit on the launcher must not catch its
    # own standard error. The pipe's reader is ours, not the launcher's child.
    local pipe=$CASES/$name/launcher.pipe
    mkfifo "$pipe"
    cat "$pipe" >"$out" &
    (cd "$KD_RUN_DIR" && exec env HOME="$CASES/$name/home" XDG_CONFIG_HOME="$CASES/$name/config" \
        SDL_AUDIODRIVER=dummy "$@" ./KDSetup) >"$pipe" 2>&1 &
    LAUNCHER_PID=$!
    DIALOG=$(e2e_painted_window "Kelvadro Setup" 60)
    xdotool windowactivate --sync "$DIALOG" 2>/dev/null || true
    wait_window_focus "$DIALOG" 20
    close_dialog
}

close_dialog() {
    xdotool windowactivate --sync "$DIALOG" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
}

# One look at the ending launcher: answers its message box if one is up, and
# every 50th look sends the close request again if the dialog is still there
# (a busy machine can lose the first). Holds once the launcher has ended.
LOOKS=0
launcher_ended() {
    kill -0 "$LAUNCHER_PID" 2>/dev/null || return 0
    local box
    LOOKS=$((LOOKS + 1))
    if box=$("$KD_XPROBE" find KDSetup 0.1 2>/dev/null); then
        SAW_MESSAGE=1
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key --clearmodifiers Return
    elif [ $((LOOKS % 50)) = 0 ] && "$KD_XPROBE" find "Kelvadro Setup" 0 >/dev/null 2>&1; then
        close_dialog
    fi
    return 1
}

# Waits for the launcher's end, answering its message box if one comes.
finish() {  # case
    local name=$1
    SAW_MESSAGE=0
    LOOKS=0
    wait_until launcher_ended 60 || fail "$name: the launcher did not end"
    LAUNCHER_RC=0
    wait "$LAUNCHER_PID" || LAUNCHER_RC=$?
    LAUNCHER_PID=""
}

same() { cmp -s "$1" "$2"; }

# kd.ini is wholly one of the two files, the one the case expects.
expect_file() {  # case, path, old|new
    local name=$1 path=$2 want=$3
    if same "$path" "$OLD"; then
        [ "$want" = old ] || fail "$name: kd.ini is wholly old, expected new"
    elif same "$path" "$NEW"; then
        [ "$want" = new ] || fail "$name: kd.ini is wholly new, expected old"
    else
        fail "$name: kd.ini is neither the old nor the new file:$(echo; cat -A "$path" 2>&1 | head -20)"
    fi
}

expect_refused_write() {  # case
    local name=$1
    [ "$LAUNCHER_RC" = 0 ] || fail "$name: the launcher ended with $LAUNCHER_RC, expected 0"
    [ "$SAW_MESSAGE" = 1 ] || fail "$name: no message box"
    # The pipe's reader may still be writing it down.
    wait_until 'grep -q "$MESSAGE" "$CASES/$name/launcher.out"' 2 ||
        fail "$name: \"$MESSAGE\" not reported:$(echo; cat "$CASES/$name/launcher.out")"
}

expect_clean_save() {  # case
    local name=$1
    [ "$LAUNCHER_RC" = 0 ] || fail "$name: the launcher ended with $LAUNCHER_RC, expected 0"
    [ "$SAW_MESSAGE" = 0 ] || fail "$name: a message box for a save that worked"
}

temporaries() { find "$1" -maxdepth 1 -name '.kd.ini.*' | wc -l; }

RESULTS=()
result() { RESULTS+=("$(printf '%-34s %s' "$1" "$2")"); echo "ok: $1: $2"; }

e2e_start_x
on_exit faults_cleanup

# ---------------------------------------------------------------- writes
name=plain-save
folder=$(case_folder $name)
cp "$OLD" "$folder/kd.ini"
open_and_close $name
finish $name
expect_clean_save $name
expect_file $name "$folder/kd.ini" new
result $name "new, exit 0"

name=full-disk
folder=$(case_folder $name)
mount -t tmpfs -o size=64k,mode=755 kd-full "$folder"
MOUNTS+=("$folder")
cp "$OLD" "$folder/kd.ini"
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true
[ "$(df --output=avail "$folder" | tail -1)" -eq 0 ] || fail "$name: the disk is not full"
open_and_close $name
finish $name
expect_refused_write $name
expect_file $name "$folder/kd.ini" old
[ "$(temporaries "$folder")" = 0 ] || fail "$name: a temporary file was left behind"
umount "$folder"
result $name "old, message, exit 0"

name=file-size-limit
folder=$(case_folder $name)
cp "$OLD" "$folder/kd.ini"
open_and_close $name prlimit --fsize=200
finish $name
expect_refused_write $name
expect_file $name "$folder/kd.ini" old
[ "$(temporaries "$folder")" = 0 ] || fail "$name: a temporary file was left behind"
result $name "old, message, exit 0"

name=read-only-mount
folder=$(case_folder $name)
cp "$OLD" "$folder/kd.ini"
mount --bind "$folder" "$folder"
MOUNTS+=("$folder")
mount -o remount,bind,ro "$folder"
open_and_close $name
finish $name
expect_refused_write $name
expect_file $name "$folder/kd.ini" old
umount "$folder"
result $name "old, message, exit 0"

# The folder is root's; the player may write kd.ini itself but not the
# folder, so no file can be made beside it.
name=read-only-folder
folder=$(case_folder $name)
cp "$OLD" "$folder/kd.ini"
chmod 666 "$folder/kd.ini"
chown nobody "$CASES/$name/home"
open_and_close $name setpriv --reuid=nobody --regid=nogroup --clear-groups
finish $name
expect_refused_write $name
expect_file $name "$folder/kd.ini" old
result $name "old, message, exit 0 (as nobody)"

name=kd.ini-is-a-folder
folder=$(case_folder $name)
mkdir "$folder/kd.ini"
echo "someone's file" > "$folder/kd.ini/inside"
open_and_close $name
finish $name
expect_refused_write $name
[ -d "$folder/kd.ini" ] && [ "$(cat "$folder/kd.ini/inside")" = "someone's file" ] ||
    fail "$name: the folder named kd.ini was changed"
result $name "folder untouched, message, exit 0"

name=kd.ini-is-a-link
folder=$(case_folder $name)
mkdir -p "$CASES/$name/dotfiles"
cp "$OLD" "$CASES/$name/dotfiles/kelvadro.ini"
ln -s ../../dotfiles/kelvadro.ini "$folder/kd.ini"
open_and_close $name
finish $name
expect_clean_save $name
[ -L "$folder/kd.ini" ] || fail "$name: the link was replaced by a file"
[ "$(readlink "$folder/kd.ini")" = ../../dotfiles/kelvadro.ini ] || fail "$name: the link points elsewhere"
expect_file $name "$CASES/$name/dotfiles/kelvadro.ini" new
result $name "link kept, its target new, exit 0"

# ----------------------------------------------------------------- kills
# The save's steps: temporary file made and written, its mode set, flushed,
# closed, renamed over kd.ini, the folder flushed. strace stops the launcher
# on entering (or leaving) a step; SIGKILL comes from strace or from outside
# while strace holds the launcher there.
kill_case() {  # name, old|new, strace options...
    local name=$1 want=$2; shift 2
    local folder
    folder=$(case_folder "$name")
    cp "$OLD" "$folder/kd.ini"
    open_and_close "$name" strace -qq -o /dev/null "$@"
}

killed_result() {  # name, folder, old|new
    local name=$1 folder=$2 want=$3
    [ "$LAUNCHER_RC" = 137 ] || fail "$name: the launcher ended with $LAUNCHER_RC, expected to be killed"
    expect_file "$name" "$folder/kd.ini" "$want"
    result "$name" "$want, killed, $(temporaries "$folder") temporary file(s) left"
}

# Killed by the signal strace sends as the step begins.
for step in "killed-before-setting-the-mode:fchmod:old:when=1" \
            "killed-before-the-rename:rename:old:when=1" \
            "killed-before-flushing-the-folder:fsync:new:when=2"; do
    IFS=: read -r name call want when <<<"$step"
    kill_case "$name" "$want" -e trace="$call" -e inject="$call:signal=KILL:$when"
    finish "$name"
    killed_result "$name" "$CASES/$name/config/kelvadro" "$want"
done

# Killed from outside while held inside a step: the temporary file being
# flushed (kd.ini old), and the rename just done (kd.ini new).
name=killed-while-flushing
kill_case $name old -e trace=fsync -e inject=fsync:delay_enter=3000000:when=1
folder=$CASES/$name/config/kelvadro
# Written in full with kd.ini's mode: the next step is the flush strace holds.
flushing() {  # folder
    local t
    for t in "$1"/.kd.ini.*; do
        [ -f "$t" ] && same "$t" "$NEW" && [ "$(stat -c %a "$t")" = "$(stat -c %a "$1/kd.ini")" ] && return 0
    done
    return 1
}
wait_until 'flushing "$folder"' 5 || true  # killed after 5 s at the latest
pkill -KILL -P "$LAUNCHER_PID" -x KDSetup || fail "$name: no launcher to kill"
finish $name
killed_result $name "$folder" old

name=killed-after-rename
kill_case $name new -e trace=rename -e inject=rename:delay_exit=3000000
folder=$CASES/$name/config/kelvadro
wait_until 'same "$folder/kd.ini" "$NEW"' 5 || true  # killed after 5 s at the latest
pkill -KILL -P "$LAUNCHER_PID" -x KDSetup || fail "$name: no launcher to kill"
finish $name
killed_result $name "$folder" new

echo "--- kd.ini faults"
printf '%s\n' "${RESULTS[@]}"
echo "PASS (${#RESULTS[@]} cases)"
