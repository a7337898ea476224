#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what the desktop needs: the
# program, a valid desktop entry that starts it with the highscores in the player's data folder,
# valid AppStream metadata, the icon in the hicolor theme and the manual page.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quaderfall"
# No run path: an empty entry in one would load libraries from the working directory. grep
# reads all of readelf's output (no -q), so that pipefail sees no broken pipe.
if readelf -d "$prefix/bin/quaderfall" | grep -E 'R(UN)?PATH' >&2; then
    echo "FAIL: the installed program has a run path (above)" >&2
    exit 1
fi
desktop-file-validate "$prefix/share/applications/org.example.quaderfall.desktop"
grep -qx 'Categories=Game;BlocksGame;' "$prefix/share/applications/org.example.quaderfall.desktop"
grep -qx 'Exec=quaderfall --datenordner' "$prefix/share/applications/org.example.quaderfall.desktop"
# The class Qt gives the window on X11, for the desktop to tie the window to its entry.
grep -qx 'StartupWMClass=quaderfall' "$prefix/share/applications/org.example.quaderfall.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.quaderfall.metainfo.xml"
# The manual page and the metainfo name the version the program answers with.
version=$("$prefix/bin/quaderfall" --version)
grep -qF "\"$version\"" "$prefix/share/man/man6/quaderfall.6" ||
    { echo "FAIL: the manual page is not that of $version" >&2; exit 1; }
grep -qF "<release version=\"${version#Quaderfall }\"" \
    "$prefix/share/metainfo/org.example.quaderfall.metainfo.xml" ||
    { echo "FAIL: the metainfo has no release $version" >&2; exit 1; }
icons="$prefix/share/icons/hicolor"
grep -q '<svg' "$icons/scalable/apps/org.example.quaderfall.svg"
for groesse in 32 48; do
    png="$icons/${groesse}x${groesse}/apps/org.example.quaderfall.png"
    [ "$(identify -format '%wx%h' "$png")" = "${groesse}x${groesse}" ]
    # Transparent in the corner, drawn in the middle.
    [ "$(convert "$png" -format '%[fx:p{0,0}.a]' info:)" = 0 ]
    [ "$(convert "$png" -format '%[fx:p{w/2,h/2}.a>0.9]' info:)" = 1 ]
done
# man prints groff's warnings about the page on its standard error.
fehler=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/man/man6/quaderfall.6" 2>&1 >/dev/null)
[ -z "$fehler" ] || { echo "$fehler" >&2; exit 1; }
echo "installation ok"
