#!/usr/bin/env bash
# Builds the Debian package the way Debian builds it, from a copy of the files under version
# control, checks it with lintian, and runs the program unpacked from it: --version without a
# display, then the command of its desktop entry in a private X server.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quaderfall-paket.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

version=$(dpkg-parsechangelog -l "$quelle/debian/changelog" -S Version)
upstream=${version%-*}
# dpkg-buildpackage writes the package into the parent of the source folder: both in $tmp.
baum=$tmp/quaderfall-$upstream
mkdir "$baum"
# A clean checkout: no build folders, no Top5.dat, nothing a developer has lying around.
if git -C "$quelle" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$quelle" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$baum"
else
    tar -C "$quelle" --exclude='./build*' --exclude=./.git --exclude=./Top5.dat -cf - . |
        tar -xf - -C "$baum"
fi

echo "== dpkg-buildpackage -us -uc -b"
beginn=$SECONDS
if ! (cd "$baum" && dpkg-buildpackage -us -uc -b -Jauto) >"$tmp/bau.log" 2>&1; then
    tail -n 30 "$tmp/bau.log"
    echo "FAIL: the package did not build" >&2
    exit 1
fi
deb=$tmp/quaderfall_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")" >&2; exit 1; }
echo "ok: $(basename "$deb") built in $((SECONDS - beginn)) s"

echo "== lintian"
lintian --fail-on error,warning "$tmp"/quaderfall_"${version}"_*.changes
echo "ok: lintian reports no error and no warning"

wurzel=$tmp/wurzel
dpkg-deb -x "$deb" "$wurzel"
for datei in usr/games/quaderfall usr/share/man/man6/quaderfall.6.gz \
    usr/share/applications/org.example.quaderfall.desktop \
    usr/share/metainfo/org.example.quaderfall.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.example.quaderfall.svg \
    usr/share/icons/hicolor/32x32/apps/org.example.quaderfall.png \
    usr/share/icons/hicolor/48x48/apps/org.example.quaderfall.png; do
    [ -s "$wurzel/$datei" ] || { echo "FAIL: the package lacks /$datei" >&2; exit 1; }
done
programm=$wurzel/usr/games/quaderfall

antwort=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$programm" --version)
[ "$antwort" = "Quaderfall $upstream" ] ||
    { echo "FAIL: --version answers '$antwort', expected 'Quaderfall $upstream'" >&2; exit 1; }
echo "ok: --version answers '$antwort'"

# The desktop entry's command, with the program from the package and a home of its own.
eintrag=$wurzel/usr/share/applications/org.example.quaderfall.desktop
read -ra befehl < <(sed -n 's/^Exec=//p' "$eintrag")
[ "${befehl[0]}" = quaderfall ] ||
    { echo "FAIL: the desktop entry runs '${befehl[0]}'" >&2; exit 1; }
(
    # shellcheck source-path=SCRIPTDIR source=x11/x11lib.sh
    source "$quelle/tests/x11/x11lib.sh" "$programm"
    export HOME=$TMP/heim
    unset XDG_DATA_HOME
    x11_starten
    spiel_starten "${befehl[@]:1}"
    ok "the window '$(fenster_titel)' of the packaged program, started as '${befehl[*]}'"
    fenster_schliessen
    warte_auf_ende 10000
    [ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after closing the window"
    [ -s "$HOME/.local/share/quaderfall/Top5.dat" ] ||
        fehlschlag "no highscores in ~/.local/share/quaderfall after a start from the menu"
    [ ! -e "$ARBEIT/Top5.dat" ] ||
        fehlschlag "a start from the menu wrote Top5.dat into the working directory"
    ok "a start from the menu keeps the highscores in ~/.local/share/quaderfall"
)
echo "paket ok"
