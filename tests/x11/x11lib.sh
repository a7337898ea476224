# shellcheck shell=bash disable=SC2034,SC2120
# (the variables and optional arguments here serve the scripts that source this file)
# Shared helpers of the X11 tests: a private X server with a window manager, the game in a
# working directory of its own, input through XTEST as a player gives it, and the field read
# back from screenshots. Sourced by each test script; the script's first argument is the
# built program.

set -euo pipefail
# X11_SPUR=1 traces every command with its time, to see where a test spends it.
if [ -n "${X11_SPUR:-}" ]; then
    PS4='+ ${EPOCHREALTIME} '
    set -x
fi

QF_PROGRAMM=$(readlink -f "${1:?usage: $0 path/to/quaderfall}")
X11_VERZEICHNIS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -x "$QF_PROGRAMM" ] || { echo "not an executable: $QF_PROGRAMM" >&2; exit 1; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/quaderfall-x11.XXXXXX")
ARBEIT=$TMP/arbeit
mkdir -p "$ARBEIT" "$TMP/config" "$TMP/laufzeit"
chmod 700 "$TMP/laufzeit"
XVFB_PID=
OPENBOX_PID=
SPIEL_PID=
FENSTER=
BILD_NR=0

aufraeumen() {
    local status=$?
    set +e
    if [ -n "$SPIEL_PID" ] && kill -0 "$SPIEL_PID" 2>/dev/null; then
        kill "$SPIEL_PID" 2>/dev/null
        # A game that waits for an answer to an error box does not end by itself.
        warte_bis 5000 "the game to end" spiel_beendet 2>/dev/null || kill -KILL "$SPIEL_PID"
        wait "$SPIEL_PID" 2>/dev/null
    fi
    [ -n "$OPENBOX_PID" ] && kill "$OPENBOX_PID" 2>/dev/null && wait "$OPENBOX_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    if [ "$status" -ne 0 ] && [ -s "$TMP/spiel.log" ]; then
        echo "--- output of the game:"
        cat "$TMP/spiel.log"
    fi
    # With X11_BILDER set, the screenshots are kept there for a look at them.
    if [ -n "${X11_BILDER:-}" ]; then
        mkdir -p "$X11_BILDER"
        local bild
        for bild in "$TMP"/*.png; do
            [ -e "$bild" ] && cp "$bild" "$X11_BILDER/$(basename "$0" .sh)-$(basename "$bild")"
        done
        echo "screenshots kept in $X11_BILDER"
    fi
    rm -rf "$TMP"
    exit "$status"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# shellcheck source=../warten.sh
source "$(dirname "${BASH_SOURCE[0]}")/../warten.sh"
# shellcheck source=../spielhilfen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../spielhilfen.sh"

# --- X server and window manager ---------------------------------------------------------

# X11_SCHIRM sets the screen's size (default 1280x1024).
x11_starten() {
    Xvfb -displayfd 3 -screen 0 "${X11_SCHIRM:-1280x1024}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    warte_bis 10000 "Xvfb to report its display" grep -q '^[0-9]' "$TMP/display" ||
        fehlschlag "Xvfb did not start: $(cat "$TMP/xvfb.log")"
    DISPLAY=":$(head -n1 "$TMP/display")"
    export DISPLAY
    XDG_CONFIG_HOME=$TMP/config openbox --config-file "$X11_VERZEICHNIS/openbox-rc.xml" \
        --sm-disable >"$TMP/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    warte_bis 10000 "openbox to manage the screen" wm_bereit ||
        fehlschlag "openbox did not start: $(cat "$TMP/openbox.log")"
}

wm_bereit() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# --- the game ------------------------------------------------------------------------------

# spiel_starten [NAME=VALUE...] [OPTION...]: starts the game in $ARBEIT, with the variables in
# its environment and the options on its command line, and waits until the window manager has
# mapped its window.
spiel_starten() {
    spiel_ausfuehren "$@"
    warte_bis 15000 "the game's window" hauptfenster_suchen ||
        fehlschlag "no window of the game appeared"
}

# spiel_ausfuehren: as spiel_starten, without waiting for the window.
spiel_ausfuehren() {
    (
        cd "$ARBEIT"
        export XDG_RUNTIME_DIR=$TMP/laufzeit QT_QPA_PLATFORM=xcb
        unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
        umgebung=()
        while [ $# -gt 0 ] && [[ $1 == [A-Z]*=* ]]; do
            umgebung+=("$1")
            shift
        done
        exec env "${umgebung[@]}" "$QF_PROGRAMM" "$@"
    ) >>"$TMP/spiel.log" 2>&1 &
    SPIEL_PID=$!
}

# Sets BOX to a mapped, managed error box of the game: a window titled just "Quaderfall".
fehlerbox_suchen() {
    local id
    for id in $(fenster_des_spiels); do
        [ "$(fenster_titel "$id")" = Quaderfall ] || continue
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || continue
        BOX=$id
        return 0
    done
    return 1
}

# fehlerbox_beantworten WHY: waits for an error box and answers it with Return.
fehlerbox_beantworten() {
    warte_bis 10000 "an error box: $1" fehlerbox_suchen || fehlschlag "no error box: $1"
    TASTE_FENSTER=$BOX taste Return
    warte_bis 5000 "the error box to close" eval '! fehlerbox_suchen'
}

# Sets FENSTER to the game's mapped, managed window titled "Quaderfall...".
hauptfenster_suchen() {
    local id
    spiel_laeuft || fehlschlag "the game ended before its window appeared"
    for id in $(fenster_des_spiels); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || continue
        [ "$(fenster_titel "$id")" != Quaderfall ] || continue # an error box
        geometrie "$id"
        ((G_BREITE >= 200)) || continue
        FENSTER=$id
        return 0
    done
    return 1
}

# The ids of the visible windows of the game's process whose title begins with "Quaderfall".
fenster_des_spiels() {
    xdotool search --all --onlyvisible --pid "$SPIEL_PID" --name '^Quaderfall' 2>/dev/null || true
}

# geometrie ID: sets G_X, G_Y (screen position) and G_BREITE, G_HOEHE of the client area.
geometrie() {
    read -r G_X G_Y G_BREITE G_HOEHE < <(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {x = $2 + 0}
        /Absolute upper-left Y/ {y = $2 + 0}
        /^ *Width/ {b = $2 + 0}
        /^ *Height/ {h = $2 + 0}
        END {print x, y, b, h}')
}

groesse() {
    geometrie "${1:-$FENSTER}"
    echo "${G_BREITE}x$G_HOEHE"
}

# The minimum and maximum size the window asks the window manager for: "MINxMIN MAXxMAX".
groessen_hinweise() {
    xprop -id "${1:-$FENSTER}" WM_NORMAL_HINTS | awk '
        /minimum size:/ {min = $(NF - 2) "x" $NF}
        /maximum size:/ {max = $(NF - 2) "x" $NF}
        END {print min " " max}'
}

fenster_titel() {
    xprop -id "${1:-$FENSTER}" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# Input goes through XTEST to the active window; Qt may drop events sent to a window directly.
aktivieren() {
    timeout 5 xdotool windowactivate --sync "${1:-$FENSTER}" >/dev/null ||
        fehlschlag "could not activate window ${1:-$FENSTER}"
}

# klick X Y: a left click at client coordinates (X, Y) of the game's window.
klick() {
    aktivieren
    geometrie "$FENSTER"
    zeiger_nach $((G_X + $1)) $((G_Y + $2))
    xdotool click 1
}

# zeiger_nach X Y: moves the pointer to screen position (X, Y) and waits until it is there.
# A waiting move to where the pointer already is would wait for a motion that never comes.
zeiger_nach() {
    local wo
    wo=$(xdotool getmouselocation --shell | sed -n '1,2p' | tr '\n' ' ')
    [ "$wo" = "X=$1 Y=$2 " ] || xdotool mousemove --sync "$1" "$2"
}

taste() {
    aktivieren "${TASTE_FENSTER:-$FENSTER}"
    xdotool key "$@"
}

tippen() {
    aktivieren
    xdotool type --delay 30 "$1"
}

# Closes the game's window the way a player does it, through the window manager (Alt+F4).
fenster_schliessen() {
    aktivieren
    xdotool key alt+F4
}

spiel_laeuft() {
    [ -n "$SPIEL_PID" ] && kill -0 "$SPIEL_PID" 2>/dev/null &&
        [ "$(awk '{print $3}' "/proc/$SPIEL_PID/stat" 2>/dev/null)" != Z ]
}

spiel_beendet() {
    ! spiel_laeuft
}

# warte_auf_ende MS: waits until the game has ended and sets SPIEL_STATUS to its exit status.
warte_auf_ende() {
    warte_bis "$1" "the game to end" spiel_beendet || fehlschlag "the game did not end"
    SPIEL_STATUS=0
    wait "$SPIEL_PID" || SPIEL_STATUS=$?
    SPIEL_PID=
}

# --- screenshots and the field ---------------------------------------------------------------

# aufnahme: takes a screenshot of the game window's client area into a new file, named in BILD.
aufnahme() {
    BILD_NR=$((BILD_NR + 1))
    BILD=$TMP/bild$(printf %02d "$BILD_NR").png
    import -window "$FENSTER" "png:$BILD"
}

# --- the highscore file ----------------------------------------------------------------------

# The file the game writes when it started without one: 110 entries of score 0 and "Kaffee".
standard_top5() {
    local i
    for ((i = 0; i < 110; i++)); do
        printf '\0\0\0\0\6Kaffee\0\0\0\0\0'
    done
}

# le32 N: the four bytes of N, little-endian.
le32() {
    local n=$1 i
    for ((i = 0; i < 4; i++)); do
        printf '%b' "\\x$(printf %02x $(((n >> (8 * i)) & 255)))"
    done
}

# --- checks shared by several tests ----------------------------------------------------------

groesse_ist() {
    [ "$(groesse)" = "$1" ]
}

verschoben_von() {
    geometrie "$FENSTER"
    [ "$G_X" != "$1" ] || [ "$G_Y" != "$2" ]
}

# Window requests are handled in order: once a move asked for after them has happened, the
# window manager has answered the requests before it.
wm_abwarten() {
    geometrie "$FENSTER"
    local x=$G_X y=$G_Y
    xdotool windowmove "$FENSTER" $((x - 20 - RANDOM % 20)) $((y - 10 - RANDOM % 10))
    warte_bis 3000 "the window manager to move the window" verschoben_von "$x" "$y" ||
        fehlschlag "the window manager did not move the window"
}

# nicht_veraenderbar WxH: the window keeps the size WxH when asked to change it, by a request
# to the window manager and by a player's Alt+right-button drag on its corner.
nicht_veraenderbar() {
    local soll=$1
    [ "$(groessen_hinweise)" = "$soll $soll" ] ||
        fehlschlag "size hints (min max) are '$(groessen_hinweise)', expected '$soll $soll'"
    geometrie "$FENSTER"
    xdotool windowsize "$FENSTER" $((G_BREITE + 120)) $((G_HOEHE + 90))
    wm_abwarten
    [ "$(groesse)" = "$soll" ] || fehlschlag "a resize request made the window $(groesse)"
    aktivieren
    geometrie "$FENSTER"
    local x=$((G_X + G_BREITE - 8)) y=$((G_Y + G_HOEHE - 8))
    zeiger_nach "$x" "$y"
    xdotool keydown alt mousedown 3
    xdotool mousemove --sync $((x + 40)) $((y + 30))
    xdotool mousemove --sync $((x + 100)) $((y + 80)) mouseup 3 keyup alt
    wm_abwarten
    [ "$(groesse)" = "$soll" ] || fehlschlag "dragging the corner made the window $(groesse)"
    ok "the window manager cannot resize the window from $soll"
}

# The field after Start: one piece of four cells in the top rows and silver everywhere else.
nur_erster_stein() {
    feld_ansehen
    [ "$(belegt "$KARTE" 1 4)" -eq 4 ] && [ "$(belegt "$KARTE" 5 25)" -eq 0 ]
}

# A piece in the top rows of the cleared field: the game has scored. It takes some five seconds
# to fall below them, so a slow machine still sees it.
stein_oben() {
    feld_ansehen
    [ "$(belegt "$KARTE" 1 10)" -gt 0 ] && [ "$(belegt "$KARTE" 11 25)" -eq 0 ]
}

# punkte_in FILE: the best entry of width 16 in FILE holds a score, under the name in NAME
# (Rav-Udi if unset).
punkte_in() {
    [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq 1760 ] || return 1
    eintrag "$1" 16 0
    [ "$E_PUNKTE" -gt 0 ] && [ "$E_NAME" = "${NAME:-Rav-Udi}" ]
}

# spielen_und_stoppen FILE: Start, the first piece, Stopp, and the score on disk in FILE.
spielen_und_stoppen() {
    klick "${START_KNOPF[@]}"
    warte_bis 3000 "a piece falling in the cleared field" stein_oben ||
        fehlschlag "no piece after Start"
    klick "${STOPP_KNOPF[@]}"
    warte_bis 3000 "the score in $1" punkte_in "$1" || fehlschlag "no score in $1 after Stopp"
}
