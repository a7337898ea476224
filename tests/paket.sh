#!/usr/bin/env bash
# Builds the Debian package the way Debian builds it, from a copy of the files under version
# control, checks that the build leaves that copy as it was and the package with lintian, and
# runs the program unpacked from it: --version without a display, then the command of its
# desktop entry in a private X server. First of all, the packages debian/control names must be
# among those that ./play and ./test install.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quaderfall-paket.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# feld NAME: the package names in the field NAME of debian/control, without versions and
# substitution variables.
feld() {
    awk -v feld="$1:" '/^[^ ]/ { drin = index($0, feld) == 1 }
        drin { sub("^" feld, ""); print }' "$quelle/debian/control" |
        tr ',' '\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//' | grep -v -e '^$' -e '^[$]{' || true
}
# shellcheck source=../scripts/pakete.sh
source "$quelle/scripts/pakete.sh"
# in_liste NAME LIST...: NAME is one of LIST.
in_liste() {
    local name=$1
    shift
    printf '%s\n' "$@" | grep -qx -- "$name"
}
abweichend=()
for paket in $(feld Build-Depends) $(feld Depends) $(feld Recommends); do
    case $paket in
    debhelper-compat) in_liste debhelper "${TEST_PAKETE[@]}" || abweichend+=(debhelper) ;;
    *) in_liste "$paket" "${SPIEL_PAKETE[@]}" || abweichend+=("$paket") ;;
    esac
done
[ ${#abweichend[@]} -eq 0 ] ||
    { echo "FAIL: debian/control names ${abweichend[*]}, missing in scripts/pakete.sh" >&2; exit 1; }
{ [ "$(feld Build-Depends | wc -l)" -gt 3 ] && [ "$(feld Depends | wc -l)" -gt 2 ]; } ||
    { echo "FAIL: debian/control was not read" >&2; exit 1; }
echo "ok: scripts/pakete.sh installs every package that debian/control names"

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
# Under version control of its own, to see what the build leaves behind.
git -C "$baum" init -q
git -C "$baum" add -A
git -C "$baum" -c user.name=paket -c user.email=paket@localhost commit -qm Quelle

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
rest=$(git -C "$baum" status --porcelain --ignored=no)
[ -z "$rest" ] || { echo "FAIL: the build left in the checkout:" >&2; echo "$rest" >&2; exit 1; }
echo "ok: the build leaves the checkout as it was"
# Qt's German texts are needed, its Wayland support is recommended.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *qt6-translations-l10n' ||
    { echo "FAIL: the package does not depend on qt6-translations-l10n" >&2; exit 1; }
dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -qx ' *qt6-wayland' ||
    { echo "FAIL: the package does not recommend qt6-wayland" >&2; exit 1; }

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
    klasse=$(xprop -id "$FENSTER" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
    [ "$klasse" = "$(sed -n 's/^StartupWMClass=//p' "$eintrag")" ] ||
        fehlschlag "the window's class '$klasse' is not the desktop entry's StartupWMClass"
    ok "the desktop entry's StartupWMClass is the window's class '$klasse'"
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
