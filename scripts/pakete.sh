# shellcheck shell=bash disable=SC2034 # the lists are read by the scripts that source this file
# Debian packages that the game and its tests need, and a function that installs the missing
# ones. Sourced by ./play and ./test.

SPIEL_PAKETE=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev
    fonts-liberation fonts-dejavu-core qt6-wayland qt6-translations-l10n)
TEST_PAKETE=("${SPIEL_PAKETE[@]}" xvfb xauth openbox xdotool x11-utils imagemagick
    sway wtype grim jq libwayland-dev qt6-gtk-platformtheme
    libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream man-db
    git build-essential debhelper dpkg-dev lintian strace shellcheck
    qt6-base-private-dev python3 python3-pyatspi at-spi2-core dbus-x11)

pakete_installieren() {
    local fehlend=()
    local paket
    for paket in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
            fehlend+=("$paket")
        fi
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0
    echo "Installing: ${fehlend[*]}"
    local als_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Needs root or sudo to install ${fehlend[*]}" >&2; return 1; }
        als_root=(sudo)
    fi
    "${als_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
}
