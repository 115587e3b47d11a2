#!/usr/bin/env bash
# The zip as a player gets it: unpacked under a path with spaces and Czech
# letters, it holds the one folder kelvadro-windows with the package
# folder's files (README.txt and LICENCES.txt with Windows' line ends, the
# licences of what is linked in), its programs carry no debug section and
# their version information and icons read back through Windows' calls,
# and KDSetup.exe started there plays a fall with every picture at the
# mode kd.ini asks for.
source "$(dirname "$0")/package_lib.sh"
package_expect_built
# The unpacked path's letters reach Wine as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
wine_prefix
win_start_x

echo "== $(basename "$KD_PACKAGE_ZIP") unpacked"
root="$TEST_WORK/Moje hry/Příliš žluťoučký kůň"
rm -rf "$TEST_WORK/Moje hry"
mkdir -p "$root"
(cd "$root" && unzip -q "$KD_PACKAGE_ZIP") || fail "unzip cannot unpack $KD_PACKAGE_ZIP"
[ "$(ls -A "$root")" = kelvadro-windows ] || fail "the zip holds $(ls -A "$root" | tr '\n' ' '), expected the folder kelvadro-windows alone"
folder="$root/kelvadro-windows"
[ "$(cd "$folder" && ls -A | sort)" = "$PACKAGE_FILES" ] ||
    fail "the zip's folder differs from $KD_PACKAGE_FOLDER: $(diff <(cd "$folder" && ls -A | sort) <(echo "$PACKAGE_FILES") | tr '\n' ' ')"
for name in $PACKAGE_FILES; do
    cmp -s "$folder/$name" "$KD_PACKAGE_FOLDER/$name" || fail "$name in the zip differs from the package folder's"
done
for name in README.txt LICENCES.txt; do
    grep -qv $'\r$' "$folder/$name" && fail "$name has lines without Windows' line end"
done
for notice in "Copyright (c) 2006-2022 Brodie Thiesfield" "Jean-loup Gailly and Mark Adler" \
    "Zope Public License 2.1" "Lucent Technologies" "Lockless Inc." "GCC Runtime Library Exception"; do
    grep -qF "$notice" "$folder/LICENCES.txt" || fail "LICENCES.txt lacks \"$notice\""
done
for name in $PACKAGE_FILES; do
    case $name in *.exe|*.txt) grep -qF "$name" "$folder/README.txt" || fail "README.txt does not say what $name is";; esac
done
package_check_stripped "$folder/Kelvadro.exe" "$folder/KDSetup.exe"
echo "both programs stripped: Kelvadro.exe $(stat -c %s "$folder/Kelvadro.exe") bytes, KDSetup.exe $(stat -c %s "$folder/KDSetup.exe") bytes"
package_check_resources "$folder/Kelvadro.exe" "Kelvadro game"
package_check_resources "$folder/KDSetup.exe" "Kelvadro Setup"

echo "== KDSetup.exe in the unpacked folder, a fall played"
package_write_ini "$(package_user_folder AppData/Roaming/kelvadro/kd.ini)"
win_start "$folder" KDSetup.exe
dialog=$(win_dialog_window)
win_focus_dialog "$dialog"
win_shot zip-setup "$dialog"
package_play_fall "$dialog" 640x480 zip
package_close_dialog "$dialog"
echo "PASS"
