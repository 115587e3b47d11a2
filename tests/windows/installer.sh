#!/usr/bin/env bash
# The installer as a player meets it, in a Wine prefix made fresh for this
# test, where the player already has a kd.ini and kept falls:
#   - run silently (/S), it puts the package folder's files and its
#     uninstaller into %LOCALAPPDATA%\Programs\Kelvadro, and nothing else;
#   - "Kelvadro" is in the user's Start menu, a shortcut to KDSetup.exe
#     started in the installation folder, with its icon;
#   - the uninstaller is in the user's list of programs (Windows' own
#     uninstaller lists it) with its name, version, publisher, icon, size
#     and the commands to run it;
#   - the shortcut, started from another folder, opens the dialog, which
#     reads the player's kd.ini and plays a fall with every picture;
#   - the quiet uninstall command from the list deletes every installed
#     file, the shortcut and its registry key, and leaves the player's
#     kd.ini, kept falls and a file the player put in the folder.
export KD_WINEPREFIX=${KD_WIN_BUILD:?KD_WIN_BUILD must name the Windows build folder}/wineprefix-installer
source "$(dirname "$0")/package_lib.sh"
: "${KD_MAKE_FALLS:?KD_MAKE_FALLS must name kd_win_make_falls.exe}"
package_expect_built
rm -rf "$KD_WINEPREFIX"
wine_prefix
# The X server first: a program with a window (the installer's is hidden)
# starts Wine's desktop process, which keeps the display it started with.
win_start_x

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvadro'
install=$(package_user_folder AppData/Local/Programs/Kelvadro)
install_win='C:\users\'"$(whoami)"'\AppData\Local\Programs\Kelvadro'
shortcut=$(package_user_folder "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvadro.lnk")
shortcut_win='C:\users\'"$(whoami)"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Kelvadro.lnk'
player=$(package_user_folder AppData/Roaming/kelvadro)

# One value of the uninstall key, as reg.exe prints it.
uninstall_value() {  # name
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
uninstall_key_gone() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
expect_value() {  # name, value
    local got
    got=$(uninstall_value "$1")
    [ "$got" = "$2" ] || fail "the uninstall key's $1 is \"$got\", expected \"$2\""
}
player_files() { (cd "$player" && find . -type f -print0 | sort -z | xargs -0 sha1sum); }

echo "== the player's kd.ini and kept falls, before the installation"
package_write_ini "$player/kd.ini"
wine "$KD_MAKE_FALLS" >>"$TEST_WORK/program.out" 2>&1 || fail "kd_win_make_falls kept no falls"
player_files >"$TEST_WORK/player-before.txt"
[ -s "$TEST_WORK/player-before.txt" ] || fail "no kd.ini or kept falls in $player"
[ -e "$install" ] && fail "$install is there before the installation"

echo "== $(basename "$KD_PACKAGE_SETUP") /S"
timeout 120 wine "$KD_PACKAGE_SETUP" /S >>"$TEST_WORK/program.out" 2>&1 ||
    fail "the silent installation ended with code $?"
[ -d "$install" ] || fail "nothing installed in $install"
[ "$(cd "$install" && ls -A | sort)" = "$(printf '%s\nUninstall.exe' "$PACKAGE_FILES" | sort)" ] ||
    fail "the installation folder differs from the package folder and Uninstall.exe: $(diff <(cd "$install" && ls -A | sort) <(printf '%s\nUninstall.exe' "$PACKAGE_FILES" | sort) | tr '\n' ' ')"
for name in $PACKAGE_FILES; do
    cmp -s "$install/$name" "$KD_PACKAGE_FOLDER/$name" || fail "the installed $name differs from the package folder's"
done

echo "== the Start menu entry"
[ -f "$shortcut" ] || fail "no Start menu entry $shortcut"
link=$(wine "$KD_RESOURCE_PROBE" link "$shortcut_win" 2>&1 | tr -d '\r') || fail "the shortcut cannot be read: $link"
echo "$link" | tr '\n' ';'
echo
for line in "target=$install_win\\KDSetup.exe" "workdir=$install_win" "icon=$install_win\\KDSetup.exe,0"; do
    grep -qixF "$line" <<<"$link" || fail "the shortcut lacks $line: $link"
done

echo "== the list of programs"
expect_value DisplayName Kelvadro
expect_value DisplayVersion "$KD_VERSION"
expect_value Publisher "Vontarka Game"
expect_value DisplayIcon "$install_win\\KDSetup.exe,0"
expect_value InstallLocation "$install_win"
expect_value UninstallString "\"$install_win\\Uninstall.exe\""
expect_value QuietUninstallString "\"$install_win\\Uninstall.exe\" /S"
expect_value NoModify 0x1
expect_value NoRepair 0x1
size_kb=$(( $(du -sk --apparent-size "$install" | cut -f1) ))
estimated=$(( $(uninstall_value EstimatedSize) ))
[ "$estimated" -ge $((size_kb * 9 / 10)) ] && [ "$estimated" -le $((size_kb * 11 / 10 + 8)) ] ||
    fail "EstimatedSize is $estimated KB, the folder holds $size_kb KB"
wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -q 'Kelvadro' ||
    fail "Windows' uninstaller does not list Kelvadro"

echo "== the game from the Start menu entry, started from another folder"
# A new Wine session, as a later click in the Start menu would be: in the
# first session of a new prefix, the one the installer ran in, Wine hands
# the activation back to the dialog right after the game takes it.
wine_stop
wineserver -w
win_start_x
# As the Start menu does: the shell opens the shortcut, and the opener ends.
(cd "$TEST_WORK" && env KELVADRO_LANGUAGE=cs wine "$KD_RESOURCE_PROBE" open "$shortcut_win") >>"$TEST_WORK/program.out" 2>&1 ||
    fail "the shell cannot open the Start menu entry"
dialog=$(win_dialog_window)
win_focus_dialog "$dialog"
win_shot installed-setup "$dialog"
package_play_fall "$dialog" 640x480 installed
win_focus_dialog "$dialog"
xdotool key alt+F4
"$KD_XPROBE" closed "$dialog" 30 || fail "Alt+F4 did not close the dialog"

echo "== the quiet uninstall command"
echo "a note the player keeps" >"$install/moje poznámky.txt"
quiet=$(uninstall_value QuietUninstallString)
uninstaller=$(sed -n 's/^"\(.*\)" \/S$/\1/p' <<<"$quiet")
[ -n "$uninstaller" ] || fail "cannot read the uninstaller from \"$quiet\""
# The uninstaller runs a copy of itself from the temporary folder and ends
# at once; the copy does the work.
timeout 60 wine "$uninstaller" /S >>"$TEST_WORK/program.out" 2>&1 || fail "the uninstaller ended with code $?"
wait_until '[ ! -e "$install/Uninstall.exe" ] && uninstall_key_gone' 60 || true  # the checks say what is left
[ "$(ls -A "$install")" = "moje poznámky.txt" ] ||
    fail "after the uninstallation $install holds: $(ls -A "$install" | tr '\n' ' ')"
[ -e "$shortcut" ] && fail "the Start menu entry is still there"
uninstall_key_gone || fail "the uninstall key is still there"
wine uninstaller --list 2>/dev/null | grep -q 'Kelvadro' && fail "Windows' uninstaller still lists Kelvadro"
# The played fall may have been kept beside them: everything from before
# stays, kd.ini with the choices the dialog was given.
player_files >"$TEST_WORK/player-after.txt"
while read -r sum name; do
    [ "$name" = ./kd.ini ] && continue
    grep -qxF "$sum  $name" "$TEST_WORK/player-after.txt" || fail "the player's $name did not stay as it was"
done <"$TEST_WORK/player-before.txt"
for line in Rozliseni=0 Oponenti=2 Efekty=OFF; do
    grep -qx "$line" <(tr -d '\r' <"$player/kd.ini") || fail "the player's kd.ini lacks $line: $(cat "$player/kd.ini")"
done
echo "PASS"
