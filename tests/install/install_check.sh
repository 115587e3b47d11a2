#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR, checked as a distribution would
# check it, and then played (installed_game.sh):
#   - every file where the man pages and the desktop look for it: the two
#     programs side by side, the fourteen assets (the very bytes of the run
#     folder), the start script, the menu entry, the metainfo, an icon of the
#     right size at each hicolor size, three man pages, copyright, changelog;
#   - desktop-file-validate and appstreamcli pass with nothing to report, and
#     the menu entry and the metainfo have each of their texts in English and
#     Czech;
#   - the man pages render without a groff warning, name the installed paths
#     and the project's version, as do the metainfo's newest release and the
#     changelog's top entry.
# Environment: KD_BUILD_DIR, KD_SOURCE_DIR, KD_RUN_DIR, KD_PREFIX, KD_BINDIR,
# KD_PROGRAMDIR, KD_ASSETDIR, KD_DATADIR, KD_MANDIR, KD_DOCDIR (relative to
# the prefix), KD_APP_ID, KD_VERSION, KD_ICON_SIZES, and what
# installed_game.sh needs.
source "$(cd "$(dirname "$0")/../support" && pwd)/test_lib.sh"
for v in KD_BUILD_DIR KD_SOURCE_DIR KD_RUN_DIR KD_PREFIX KD_BINDIR KD_PROGRAMDIR KD_ASSETDIR \
         KD_DATADIR KD_MANDIR KD_DOCDIR KD_APP_ID KD_VERSION KD_ICON_SIZES; do
    [ -n "${!v:-}" ] || fail "$v is not set"
done

make_work_folder install
chmod 755 "$TEST_WORK"  # the installed game is played by a user other than root

# Paths as installed (under DESTDIR) and as the installed files name them.
DESTDIR=$TEST_WORK/root
ROOT=$DESTDIR$KD_PREFIX
inst() { echo "$ROOT/$1"; }
full() { echo "$KD_PREFIX/$1"; }

echo "== cmake --install into $DESTDIR"
DESTDIR=$DESTDIR cmake --install "$KD_BUILD_DIR" >"$TEST_WORK/install.log" 2>&1 ||
    { cat "$TEST_WORK/install.log"; fail "cmake --install failed"; }

echo "== the installed files"
expect_file() {  # path, mode (as stat %a)
    [ -f "$1" ] || fail "missing $1"
    [ "$(stat -c %a "$1")" = "$2" ] || fail "$1 has mode $(stat -c %a "$1"), expected $2"
}
expect_file "$(inst "$KD_BINDIR")/kelvadro" 755
sh -n "$(inst "$KD_BINDIR")/kelvadro" || fail "the start script does not parse"
for program in Kelvadro KDSetup; do
    expect_file "$(inst "$KD_PROGRAMDIR")/$program" 755
    file -b "$(inst "$KD_PROGRAMDIR")/$program" | grep -q '^ELF' || fail "$program is not a program"
done
for asset in air.bmp flaska.bmp lahev2.bmp oblaka.bmp vontgame.bmp vontgame_en.bmp font.bmp \
             tuk01.wav tuk02.wav tuk03.wav tukm01.wav tukm02.wav tukm03.wav zblunk.wav; do
    expect_file "$(inst "$KD_ASSETDIR")/$asset" 644
    cmp -s "$KD_RUN_DIR/$asset" "$(inst "$KD_ASSETDIR")/$asset" || fail "$asset differs from the run folder's"
done
[ "$(ls "$(inst "$KD_ASSETDIR")" | wc -l)" = 14 ] ||
    fail "the asset folder holds more than the fourteen assets: $(ls "$(inst "$KD_ASSETDIR")")"
DESKTOP=$(inst "$KD_DATADIR")/applications/$KD_APP_ID.desktop
METAINFO=$(inst "$KD_DATADIR")/metainfo/$KD_APP_ID.metainfo.xml
expect_file "$DESKTOP" 644
expect_file "$METAINFO" 644
for size in $KD_ICON_SIZES; do
    icon=$(inst "$KD_DATADIR")/icons/hicolor/${size}x${size}/apps/$KD_APP_ID.png
    expect_file "$icon" 644
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "$icon is \"$(file -b "$icon")\", expected a $size x $size RGBA PNG"
done
for page in kelvadro Kelvadro KDSetup; do expect_file "$(inst "$KD_MANDIR")/man6/$page.6.gz" 644; done
expect_file "$(inst "$KD_DOCDIR")/copyright" 644
expect_file "$(inst "$KD_DOCDIR")/changelog.gz" 644

echo "== desktop-file-validate"
out=$(desktop-file-validate "$DESKTOP" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate reports: $out"
grep -qx "Exec=kelvadro" "$DESKTOP" || fail "the menu entry does not run kelvadro"
grep -qx "Icon=$KD_APP_ID" "$DESKTOP" || fail "the menu entry does not show the installed icon"
grep -qx "Categories=Game;ArcadeGame;" "$DESKTOP" || fail "the menu entry is not under Games"
# Every text of the entry in English (the untranslated value) and Czech.
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=." "$DESKTOP" || fail "the menu entry has no English $key"
    grep -q "^$key\[cs\]=." "$DESKTOP" || fail "the menu entry has no Czech $key"
done

echo "== appstreamcli validate"
# --strict: any warning or note fails too, not just errors; the nitpicks of
# --pedantic (the capital K of the id) do not.
appstreamcli validate --no-net --strict "$METAINFO" || fail "appstreamcli validate"
# The tree: the metainfo and the menu entry it launches, found as installed.
appstreamcli validate-tree --no-net --strict "$ROOT" || fail "appstreamcli validate-tree"
# The summary, and each paragraph and list of the descriptions (the game's
# and the releases'), in English and in Czech.
for element in summary p ul; do
    english=$(grep -c "<$element>" "$METAINFO" || true)
    czech=$(grep -c "<$element xml:lang=\"cs\">" "$METAINFO" || true)
    [ "$english" -gt 0 ] && [ "$english" = "$czech" ] ||
        fail "the metainfo has $english English and $czech Czech <$element> elements"
done

echo "== man pages"
for page in kelvadro Kelvadro KDSetup; do
    gz=$(inst "$KD_MANDIR")/man6/$page.6.gz
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
               man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 >/dev/null) || fail "man cannot render $page.6"
    [ -z "$warnings" ] || fail "groff warns about $page.6: $warnings"
    text=$(zcat "$gz")
    grep -qi "^\.TH $page 6 .*\"Kelvadro $KD_VERSION\"" <<<"$text" || fail "$page.6 is not for version $KD_VERSION"
    grep -q "^$page \\\\-" <<<"$text" || fail "$page.6 does not name $page in its NAME section"
done
# Every installed path the pages name is where the installation put it.
for path in $(zcat "$(inst "$KD_MANDIR")"/man6/*.6.gz | grep -o "$KD_PREFIX/[A-Za-z0-9_./-]*" | sort -u); do
    path=${path%.}
    [ -e "$DESTDIR$path" ] || fail "a man page names $path, which is not installed"
done
zcat "$(inst "$KD_MANDIR")/man6/kelvadro.6.gz" | grep -q 'XDG_CONFIG_HOME/kelvadro/kd\.ini' ||
    fail "kelvadro.6 does not say where kd.ini lives"
zcat "$(inst "$KD_MANDIR")/man6/kelvadro.6.gz" | grep -q '~/\.config/kelvadro/kd\.ini' ||
    fail "kelvadro.6 does not give kd.ini's default place"

echo "== kelvadro --watch"
# The command passes a fall on to the installed game, found from the caller's
# folder: without a display the game names the file it could not play on
# standard error, with its full path, and ends with code 1.
mkdir -p "$TEST_WORK/caller"
head -c 10 "$KD_SOURCE_DIR/tests/sim/golden/kept/linux_landed.kdfall" >"$TEST_WORK/caller/cut.kdfall"
rc=0
said=$(cd "$TEST_WORK/caller" && env -u DISPLAY -u WAYLAND_DISPLAY LANG=en_GB.UTF-8 \
       "$(inst "$KD_BINDIR")/kelvadro" --watch cut.kdfall 2>&1) || rc=$?
[ $rc -eq 1 ] || fail "kelvadro --watch of a cut fall ended with code $rc, expected 1: $said"
[ "$said" = "Error: The fall in $TEST_WORK/caller/cut.kdfall cannot be played: it is cut short; its end is missing." ] ||
    fail "kelvadro --watch said: $said"
rc=0
said=$("$(inst "$KD_BINDIR")/kelvadro" --watch 2>&1) || rc=$?
[ $rc -eq 2 ] && [ "$said" = "usage: kelvadro [--watch FILE-OR-LINK | --race FILE-OR-LINK | --today]" ] ||
    fail "kelvadro --watch alone: $rc $said"
rc=0
said=$(cd "$TEST_WORK/caller" && env -u DISPLAY -u WAYLAND_DISPLAY LANG=en_GB.UTF-8 \
       "$(inst "$KD_BINDIR")/kelvadro" --race cut.kdfall 2>&1) || rc=$?
[ $rc -eq 1 ] && [ "$said" = "Error: The fall in $TEST_WORK/caller/cut.kdfall cannot be played: it is cut short; its end is missing." ] ||
    fail "kelvadro --race of a cut fall: $rc $said"
rc=0
said=$("$(inst "$KD_BINDIR")/kelvadro" --today now 2>&1) || rc=$?
[ $rc -eq 2 ] || fail "kelvadro --today with an argument ended with $rc: $said"

echo "== versions"
release=$(grep -o '<release version="[^"]*"' "$METAINFO" | head -1 | cut -d'"' -f2)
[ "$release" = "$KD_VERSION" ] || fail "the metainfo's newest release is $release, expected $KD_VERSION"
changelog=$(zcat "$(inst "$KD_DOCDIR")/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog" = "$KD_VERSION" ] || fail "the changelog's top entry is $changelog, expected $KD_VERSION"

echo "== the installed game"
bash "$(dirname "$0")/installed_game.sh" "$(inst "$KD_BINDIR"):/usr/bin:/bin" \
    "$(inst "$KD_PROGRAMDIR")" "$(inst "$KD_ASSETDIR")"
