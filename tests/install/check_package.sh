#!/usr/bin/env bash
# The Debian package as a player gets it (make check-package):
#   - lintian reports no error and no warning (everything it says is shown);
#   - its dependencies were worked out from the programs (dpkg-shlibdeps) and
#     name only run-time libraries;
#   - `apt-get install ./kelvadro_<version>_<arch>.deb` installs it, with
#     whatever it depends on;
#   - the installed files pass the desktop's validators and the installed game
#     plays as in the DESTDIR check (installed_game.sh);
#   - `apt-get purge` takes every file away again.
# It installs system-wide, so it needs root and refuses to run where kelvadro
# is installed already (that installation would be lost when it purges).
#
#   check_package.sh <folder of the .deb>
# Environment: KD_E2E_DIR, KD_XPROBE, KD_REAPER (see installed_game.sh).
source "$(cd "$(dirname "$0")/../support" && pwd)/test_lib.sh"
[ $# -eq 1 ] || { echo "usage: check_package.sh <folder of the .deb>" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
HERE=$(cd "$(dirname "$0")" && pwd)
cd "$1"
shopt -s nullglob
debs=(kelvadro_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one kelvadro_*.deb in $1, found ${#debs[@]}"
DEB=${debs[0]}
if dpkg-query -W -f='${Status}' kelvadro 2>/dev/null | grep -q "installed"; then
    fail "kelvadro is installed already; remove it first (apt-get purge kelvadro)"
fi

echo "== $DEB"
dpkg-deb -f "$DEB" Package Version Architecture Section Depends Installed-Size

echo "== metadata"
# One maintainer, the project's own address, everywhere the package names
# one: the control file, the copyright's upstream contact, the changelog's
# trailer and the metainfo's update contact. The description says which
# languages the texts are in.
PACKAGING=$HERE/../../packaging
maintainer=$(dpkg-deb -f "$DEB" Maintainer)
echo "Maintainer: $maintainer"
[[ $maintainer =~ ^[^\<]+\ \<([^@\>]+@[^\>]+)\>$ ]] || fail "the maintainer \"$maintainer\" is no name and address"
address=${BASH_REMATCH[1]}
grep -Eqi 'example|noreply|invalid|localhost' <<<"$address" && fail "the maintainer's address $address is a placeholder"
grep -qxF "Upstream-Contact: $maintainer" "$PACKAGING/copyright" || fail "copyright's Upstream-Contact is not $maintainer"
grep -qF -- " -- $maintainer  " "$PACKAGING/changelog" || fail "the changelog is not signed by $maintainer"
grep -qF "<update_contact>$address</update_contact>" "$PACKAGING/cz.vontarka.Kelvadro.metainfo.xml" ||
    fail "the metainfo's update contact is not $address"
description=$(dpkg-deb -f "$DEB" Description)
for language in Czech English; do
    grep -q "$language" <<<"$description" || fail "the description does not say the texts are in $language"
done

echo "== lintian"
# Everything it has to say, down to the pedantic; only errors and warnings
# fail. (Its remark on standard error about running as root is about the
# machine, not the package.)
rc=0
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$DEB" \
    2> >(grep -v 'running with root privileges is not recommended' >&2) || rc=$?
[ $rc -eq 0 ] || fail "lintian reports errors or warnings (exit code $rc)"

echo "== dependencies"
depends=$(dpkg-deb -f "$DEB" Depends)
[ -n "$depends" ] || fail "the package depends on nothing: dpkg-shlibdeps did not run"
for lib in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfltk1.3; do
    grep -q "\b$lib\b" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
grep -q -- '-dev\b' <<<"$depends" && fail "the package depends on a development package: $depends"

# A run that fails half way takes the package away again too.
INSTALLED=0
purge() {
    [ $INSTALLED -eq 1 ] || return 0
    echo "== apt-get purge kelvadro"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kelvadro >/dev/null 2>&1 ||
        echo "FAIL: apt-get purge kelvadro failed"
}
on_exit purge

echo "== apt-get install ./$DEB"
INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$DEB" || fail "apt-get install ./$DEB failed"
dpkg-query -W -f='${Status}\n' kelvadro | grep -qx "install ok installed" || fail "kelvadro is not installed"
files=$(dpkg -L kelvadro | while read -r path; do [ -f "$path" ] && echo "$path"; done)
one() {  # the one installed file whose path ends in $1
    local found
    found=$(grep -E "/$1\$" <<<"$files" || true)
    [ "$(wc -l <<<"$found")" -eq 1 ] && [ -n "$found" ] || fail "the package holds no single file */$1"
    echo "$found"
}
COMMAND=$(one kelvadro)
SETUP=$(one KDSetup)
PICTURE=$(one air.bmp)
DESKTOP=$(one '[^/]*\.desktop')
METAINFO=$(one '[^/]*\.metainfo\.xml')
# A player's PATH as a login shell sets it (root's leaves out /usr/games).
PLAYER_PATH=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
              env -i HOME=/ sh -c '. /etc/profile >/dev/null 2>&1; echo "$PATH"')
found=$(PATH=$PLAYER_PATH command -v kelvadro || true)
[ "$found" = "$COMMAND" ] ||
    fail "\"kelvadro\" on a player's PATH ($PLAYER_PATH) is \"$found\", not the installed $COMMAND"
desktop-file-validate "$DESKTOP" || fail "desktop-file-validate $DESKTOP"
appstreamcli validate --no-net --strict "$METAINFO" || fail "appstreamcli validate $METAINFO"
[ "$(man -w kelvadro)" = /usr/share/man/man6/kelvadro.6.gz ] || fail "man kelvadro finds \"$(man -w kelvadro)\""

echo "== the installed game"
bash "$HERE/installed_game.sh" "$PLAYER_PATH" "$(dirname "$SETUP")" "$(dirname "$PICTURE")"

echo "== apt-get purge kelvadro"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kelvadro >/dev/null || fail "apt-get purge kelvadro failed"
INSTALLED=0
dpkg-query -W -f='${Status}' kelvadro 2>/dev/null | grep -q "ok installed" && fail "kelvadro is still installed"
while read -r path; do
    if [ -e "$path" ]; then fail "$path is left after the purge"; fi
done <<<"$files"
echo "PASS"
