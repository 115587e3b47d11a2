# The packages' tests' own steps (installer.sh, zip_package.sh), over
# wine_lib.sh: the packages make windows left, a program's version
# information and icons read back through Windows' calls, a folder's
# programs free of debug sections, and a fall played from a KDSetup.exe
# that is already up: "Nová hra" pressed with keys, the game at the mode
# kd.ini asks for, drawing with every picture (no "Chyba" box), Escape to
# the end screen and held past it, the desktop's mode back.
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"
: "${KD_RESOURCE_PROBE:?KD_RESOURCE_PROBE must name kd_win_resource_probe.exe}"
: "${KD_VERSION:?KD_VERSION must give the version of the project}"
: "${KD_PACKAGE_FOLDER:?KD_PACKAGE_FOLDER must name the package folder}"
: "${KD_PACKAGE_ZIP:?KD_PACKAGE_ZIP must name the zip}"
: "${KD_PACKAGE_SETUP:?KD_PACKAGE_SETUP must name the installer}"
# Wine would copy every Start menu entry into the host's own menu.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

# What the package folder holds, one name a line, sorted.
PACKAGE_FILES=""

package_expect_built() {
    local file
    for file in "$KD_PACKAGE_ZIP" "$KD_PACKAGE_SETUP" "$KD_PACKAGE_FOLDER/KDSetup.exe"; do
        [ -f "$file" ] || fail "no $file: make windows builds the packages"
    done
    PACKAGE_FILES=$(cd "$KD_PACKAGE_FOLDER" && ls -A | sort)
}

# The user's folders in the prefix, as Unix paths.
package_user_folder() {  # Windows path below C:\users\<user>
    echo "$WINEPREFIX/drive_c/users/$(whoami)/$1"
}

# A program's version information and icons:
#   package_check_resources FILE.exe DESCRIPTION
package_check_resources() {
    local exe=$1 description=$2 out major minor patch
    IFS=. read -r major minor patch <<<"$KD_VERSION"
    out=$(wine "$KD_RESOURCE_PROBE" version "$(wine winepath -w "$exe" 2>/dev/null | tr -d '\r')" 2>&1 | tr -d '\r') ||
        fail "the resources of $exe cannot be read: $out"
    local line
    for line in "fixed=$major.${minor:-0}.${patch:-0}.0" "FileVersion=$KD_VERSION" \
        "ProductVersion=$KD_VERSION" "ProductName=Kelvadro" "FileDescription=$description" \
        "CompanyName=Vontarka Game" "LegalCopyright=Copyright 2026 Vontarka Game and the Kelvadro developers" \
        "icon=16 24 32 48"; do
        grep -qxF "$line" <<<"$out" || fail "$(basename "$exe") lacks $line in its resources:"$'\n'"$out"
    done
    echo "$(basename "$exe"): $(tr '\n' ';' <<<"$out")"
}

# No section of a program is debugging information (the packages carry the
# programs stripped).
package_check_stripped() {  # FILE.exe...
    local exe sections
    for exe in "$@"; do
        sections=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\./ {print $2}') ||
            fail "objdump cannot read $exe"
        grep -q '^\.text$' <<<"$sections" || fail "objdump found no .text in $exe"
        grep -q '^\.debug' <<<"$sections" &&
            fail "$(basename "$exe") carries debug sections: $(grep '^\.debug' <<<"$sections" | tr '\n' ' ')"
        grep -q '^\.rsrc$' <<<"$sections" || fail "$(basename "$exe") has no resources"
    done
    return 0
}


# The dialog (a window id) on its first page, "Nová hra" pressed; the fall
# played as above at MODE; the screenshots are NAME-game and NAME-end.
package_play_fall() {  # dialog, mode, name
    local dialog=$1 mode=$2 name=$3 game
    win_focus_dialog "$dialog"
    xdotool key Tab Tab Tab space  # spin edit, rules, "Nová hra"
    game=$(win_window Kelvadro 60)
    wait_display_mode "$mode" 30
    win_expect_drawn 30
    # A picture the game cannot open stops it at a "Chyba" box before the
    # first frame; one up now would be over the game.
    "$KD_XPROBE" find Chyba 0 >/dev/null && fail "the game reported a file it could not open (a \"Chyba\" box)"
    win_wait_focus "$game"
    win_wait_moving
    win_shot "$name-game"
    xdotool key Escape
    "$KD_XPROBE" ended "$game" 30 || fail "Escape did not bring the end screen"
    win_shot "$name-end" "$game"
    hold_key_until Escape '"$KD_XPROBE" gone Kelvadro 0' 30 || fail "the game did not close"
    wait_display_mode "$DESKTOP_MODE" 10
}

# Alt+F4 on the dialog; it ends with exit code 0.
package_close_dialog() {  # dialog
    win_focus_dialog "$1"
    xdotool key alt+F4
    win_wait 30
    [ "$WIN_RC" = 0 ] || fail "KDSetup ended with code $WIN_RC, expected 0"
}

# kd.ini in the player's folder asking for 640x480 and two opponents.
package_write_ini() {  # file
    mkdir -p "$(dirname "$1")"
    printf '[Grafika]\r\n3DAccel=ON\r\nRozliseni=0\r\n[Zvuk]\r\nEfekty=OFF\r\n[Hra]\r\nOponenti=2\r\n' >"$1"
}
