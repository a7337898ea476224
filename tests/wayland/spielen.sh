#!/bin/bash
# The built program natively on Wayland, as a player meets it in a Wayland session: a private
# headless sway, keys through virtual keyboards (wtype), clicks through sway's cursor with a
# virtual pointer (zeigergeraet), the window's pixels through grim. The window maps at 464 x 540,
# Start brings a piece, keys 1 and 3 move it, Stopp enters the score into Top5.dat, and started
# at output scale 2 the window has twice the pixels, with pieces drawn for them. A game begun
# on an output at scale 1 and moved to a second one at scale 2 shows its settled pieces drawn
# for 2 there, not their pixels doubled. With no display
# to reach, or without Qt's Wayland plugin and no X11, the program says so in one line instead
# of aborting.
#
# sway does not run as root: run as root, the compositor, the game and its tools run as the
# user nobody. Exit status 77 (skipped) only when a tool or Qt's Wayland plugin is missing.
#
#   tests/wayland/spielen.sh path/to/quaderfall path/to/zeigergeraet
set -euo pipefail

programm=$(readlink -f "${1:?usage: $0 path/to/quaderfall path/to/zeigergeraet}")
zeigergeraet=$(readlink -f "${2:?usage: $0 path/to/quaderfall path/to/zeigergeraet}")
[ -x "$programm" ] || { echo "not an executable: $programm" >&2; exit 1; }
[ -x "$zeigergeraet" ] || { echo "not an executable: $zeigergeraet" >&2; exit 1; }
for werkzeug in sway swaymsg wtype grim jq convert compare setpriv; do
    command -v "$werkzeug" >/dev/null ||
        { echo "SKIP: $werkzeug is missing (scripts/pakete.sh lists its package)"; exit 77; }
done
qtkern=$(ldd "$programm" | awk '/libQt6Core/ {print $3}')
plattformen=$(dirname "$qtkern")/qt6/plugins/platforms
[ -e "$plattformen/libqwayland-generic.so" ] ||
    { echo "SKIP: Qt's Wayland platform plugin is missing (package qt6-wayland)"; exit 77; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/quaderfall-wayland.XXXXXX")
SWAY_PID=
ZEIGER_PID=
TASTEN_PID=
SPIEL_PID=
BILD_NR=0

aufraeumen() {
    local status=$?
    set +e
    if [ -n "$SPIEL_PID" ]; then
        kill "$SPIEL_PID" 2>/dev/null
        wait "$SPIEL_PID" 2>/dev/null
    fi
    if [ -n "$TASTEN_PID" ]; then
        exec 3>&-
        kill "$TASTEN_PID" 2>/dev/null
        wait "$TASTEN_PID" 2>/dev/null
    fi
    if [ -n "$ZEIGER_PID" ]; then
        kill "$ZEIGER_PID" 2>/dev/null
        wait "$ZEIGER_PID" 2>/dev/null
    fi
    if [ -n "$SWAY_PID" ]; then
        kill "$SWAY_PID" 2>/dev/null
        wait "$SWAY_PID" 2>/dev/null
    fi
    if [ "$status" -ne 0 ]; then
        local log
        for log in spiel sway zeiger tasten; do
            [ -s "$TMP/$log.log" ] && { echo "--- output of $log:"; tail -n 40 "$TMP/$log.log"; }
        done
    fi
    # With WAYLAND_BILDER set, the screenshots are kept there for a look at them.
    if [ -n "${WAYLAND_BILDER:-}" ]; then
        mkdir -p "$WAYLAND_BILDER"
        cp "$TMP"/bilder/*.png "$WAYLAND_BILDER/" 2>/dev/null
        echo "screenshots kept in $WAYLAND_BILDER"
    fi
    rm -rf "$TMP"
    exit "$status"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM
chmod 755 "$TMP"
mkdir -m 700 "$TMP/laufzeit"
mkdir "$TMP/arbeit" "$TMP/heim" "$TMP/bilder"
# The program from a folder the player may read, wherever the build lies.
install -m 755 "$programm" "$TMP/quaderfall"
install -m 755 "$zeigergeraet" "$TMP/zeigergeraet"
SPIELER=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$TMP/laufzeit" "$TMP/arbeit" "$TMP/heim" "$TMP/bilder"
    SPIELER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# The player's clean environment; the compositor's sockets join it once they are there.
SITZUNG=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$TMP/heim" LANG=C.UTF-8
    XDG_RUNTIME_DIR="$TMP/laufzeit")

# shellcheck source=../warten.sh
source "$(dirname "${BASH_SOURCE[0]}")/../warten.sh"
# shellcheck source=../spielhilfen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../spielhilfen.sh"

# als_spieler COMMAND...: runs COMMAND as the player, in the session's environment.
als_spieler() {
    "${SPIELER[@]}" "${SITZUNG[@]}" "$@"
}

# --- no display: one line, no abort ---------------------------------------------------------

mkdir -m 700 "$TMP/leer"
status=0
env -i PATH="$PATH" HOME="$TMP/heim" XDG_RUNTIME_DIR="$TMP/leer" QT_QPA_PLATFORM=wayland \
    "$TMP/quaderfall" >"$TMP/ohne.out" 2>"$TMP/ohne.err" || status=$?
{ [ "$status" -eq 1 ] && [ "$(wc -l <"$TMP/ohne.err")" -eq 1 ] && [ ! -s "$TMP/ohne.out" ]; } || {
    cat "$TMP/ohne.err" >&2
    fehlschlag "without a display the program ended with status $status and the output above"
}
ok "without a display: status 1 and the line '$(cat "$TMP/ohne.err")'"

# --- the compositor --------------------------------------------------------------------------

# Room for the window at scale 2; no X server, so that the game cannot fall back to X11.
cat >"$TMP/sway.conf" <<'KONFIG'
xwayland disable
output HEADLESS-1 mode 2560x1600 position 0 0 scale 1
KONFIG

# Sets WAYLAND_DISPLAY and SWAYSOCK once sway has made its sockets.
sockets_da() {
    local sockel
    WAYLAND_DISPLAY=
    SWAYSOCK=
    for sockel in "$TMP"/laufzeit/wayland-[0-9] "$TMP"/laufzeit/wayland-[0-9][0-9]; do
        [ -S "$sockel" ] && WAYLAND_DISPLAY=$(basename "$sockel")
    done
    for sockel in "$TMP"/laufzeit/sway-ipc.*.sock; do
        [ -S "$sockel" ] && SWAYSOCK=$sockel
    done
    [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ]
}
ausgabe_bereit() {
    [ "$(als_spieler swaymsg -r -t get_outputs | jq '.[0].rect.width')" = 2560 ]
}
# exec: the process that runs in the background is sway itself, for the clean-up to end.
exec "${SPIELER[@]}" "${SITZUNG[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$TMP/sway.conf" >"$TMP/sway.log" 2>&1 &
SWAY_PID=$!
warte_bis 10000 "sway's sockets" sockets_da || fehlschlag "sway did not start"
SITZUNG+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" SWAYSOCK="$SWAYSOCK")
warte_bis 10000 "sway's output" ausgabe_bereit || fehlschlag "sway has no output of 2560 x 1600"

swaybefehl() {
    als_spieler swaymsg "$@" >/dev/null
}

# --- a compositor, but no Wayland plugin: one line, no abort -----------------------------------

# Qt's platform plugins as without the package qt6-wayland, in a mount namespace of its own.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    mkdir "$TMP/plattformen"
    cp "$plattformen/libqxcb.so" "$TMP/plattformen/"
    status=0
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    env -i PATH="$PATH" HOME="$TMP/heim" XDG_RUNTIME_DIR="$TMP/laufzeit" \
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland \
        unshare -m sh -c 'mount --bind "$1" "$2" && exec "$3"' - "$TMP/plattformen" \
        "$plattformen" "$TMP/quaderfall" >"$TMP/ohne.out" 2>"$TMP/ohne.err" || status=$?
    { [ "$status" -eq 1 ] && [ "$(wc -l <"$TMP/ohne.err")" -eq 1 ] &&
        grep -q qt6-wayland "$TMP/ohne.err"; } || {
        cat "$TMP/ohne.err" >&2
        fehlschlag "without the Wayland plugin the program ended with status $status and the output above"
    }
    ok "without the Wayland plugin and X11: status 1 and the line '$(cat "$TMP/ohne.err")'"
else
    echo "not checked: the program without the Wayland plugin (needs root for a mount namespace)"
fi

# A pointer on the seat, without which the clients get no clicks from sway's cursor commands.
exec "${SPIELER[@]}" "${SITZUNG[@]}" "$TMP/zeigergeraet" >"$TMP/zeiger.log" 2>&1 &
ZEIGER_PID=$!
warte_bis 5000 "the pointer device" grep -q '^bereit' "$TMP/zeiger.log" ||
    fehlschlag "no virtual pointer on sway's seat"
# A keyboard on the seat from the start, so that the game binds one: a wtype that waits for
# text on a pipe that stays open (descriptor 3) until the end. A wtype alone for a key would
# bring its keyboard with the key, faster than a client binds it; with this one on the seat,
# each key's wtype only hands the game its keymap before the key.
mkfifo -m 600 "$TMP/tasten"
[ "${#SPIELER[@]}" -eq 0 ] || chown nobody:nogroup "$TMP/tasten"
exec "${SPIELER[@]}" "${SITZUNG[@]}" wtype - <"$TMP/tasten" >"$TMP/tasten.log" 2>&1 &
TASTEN_PID=$!
exec 3>"$TMP/tasten"
seat_hat_zeiger_und_tastatur() {
    # wl_seat's capabilities: 1 pointer, 2 keyboard.
    [ "$(als_spieler swaymsg -r -t get_seats | jq '.[0].capabilities')" = 3 ]
}
warte_bis 5000 "a pointer and a keyboard on the seat" seat_hat_zeiger_und_tastatur ||
    fehlschlag "sway's seat has no pointer and keyboard"

# --- the game's window -----------------------------------------------------------------------

# spiel_starten: the game in its working directory, without DISPLAY, so that it cannot fall
# back to X11 unnoticed.
spiel_starten() {
    (cd "$TMP/arbeit" && exec "${SPIELER[@]}" "${SITZUNG[@]}" QT_QPA_PLATFORM=wayland \
        "$TMP/quaderfall") >>"$TMP/spiel.log" 2>&1 &
    SPIEL_PID=$!
}

# fenster: sets F_SHELL, F_X, F_Y (layout position of the client area), F_BREITE and F_HOEHE
# from the window of the game's process in sway's tree.
fenster() {
    kill -0 "$SPIEL_PID" 2>/dev/null || fehlschlag "the game ended before its window appeared"
    read -r F_SHELL F_X F_Y F_BREITE F_HOEHE < <(als_spieler swaymsg -r -t get_tree | jq -r \
        --argjson pid "$SPIEL_PID" '.. | objects | select(.pid? == $pid and .visible == true) |
        "\(.shell) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' |
        head -n1) && [ -n "${F_HOEHE:-}" ]
}
groesse_ist() {
    fenster && [ "${F_BREITE}x$F_HOEHE" = "$1" ]
}
spiel_starten
warte_bis 15000 "the game's window at 464 x 540" groesse_ist 464x540 ||
    fehlschlag "no window of 464 x 540 appeared (${F_BREITE:-?} x ${F_HOEHE:-?})"
[ "$F_SHELL" = xdg_shell ] || fehlschlag "the window came through $F_SHELL, not natively"
ok "the window mapped natively ($F_SHELL) with a client area of 464 x 540"

# klick X Y: a left click at client coordinates (X, Y).
klick() {
    fenster
    swaybefehl "seat - cursor set $((F_X + $1)) $((F_Y + $2))"
    swaybefehl "seat - cursor press button1"
    swaybefehl "seat - cursor release button1"
    # Out of the window, so that no screenshot shows it.
    swaybefehl "seat - cursor set 0 0"
}

# taste KEYS: types the characters KEYS.
taste() {
    als_spieler wtype "$1"
}

# aufnahme: a screenshot of the client area in device pixels, named in BILD.
aufnahme() {
    fenster
    BILD_NR=$((BILD_NR + 1))
    BILD=$TMP/bilder/wayland$(printf %02d "$BILD_NR").png
    als_spieler grim -g "$F_X,$F_Y ${F_BREITE}x$F_HOEHE" "$BILD"
}

# Device pixels per pixel of the screenshots.
DICHTE=1

# The leftmost column with a "#" in KARTE, 0 for none.
links() {
    local k
    for ((k = 1; k <= 16; k++)); do
        cut -c"$k" <<<"$KARTE" | grep -q '#' && { echo "$k"; return; }
    done
    echo 0
}

# One piece of four cells in the top rows of a cleared field.
nur_ein_stein_oben() {
    feld_ansehen
    [ "$(belegt "$KARTE" 1 6)" -eq 4 ] && [ "$(belegt "$KARTE" 7 25)" -eq 0 ]
}

in_spalte() {
    feld_ansehen
    [ "$(links)" -eq "$1" ]
}

# --- a game ----------------------------------------------------------------------------------

klick "${START_KNOPF[@]}"
warte_bis 3000 "the first piece at the top of a cleared field" nur_ein_stein_oben ||
    { karte_zeigen; fehlschlag "after Start the field does not show one piece at the top"; }
ok "Start cleared the field and brought a piece"

# Keys 1 and 3 move it a column left and right; a piece at the left wall goes right first.
spalte=$(links)
if ((spalte > 1)); then
    taste 1
    warte_bis 1000 "the piece in column $((spalte - 1))" in_spalte $((spalte - 1)) ||
        { karte_zeigen; fehlschlag "'1' did not move the piece from column $spalte to the left"; }
    taste 3
    warte_bis 1000 "the piece back in column $spalte" in_spalte "$spalte" ||
        { karte_zeigen; fehlschlag "'3' did not move the piece back to column $spalte"; }
else
    taste 3
    warte_bis 1000 "the piece in column 2" in_spalte 2 ||
        { karte_zeigen; fehlschlag "'3' did not move the piece from column 1 to the right"; }
    taste 1
    warte_bis 1000 "the piece back in column 1" in_spalte 1 ||
        { karte_zeigen; fehlschlag "'1' did not move the piece back to column 1"; }
fi
ok "keys 1 and 3 moved the piece left and right from column $spalte"

top5=$TMP/arbeit/Top5.dat
punkte_gespeichert() {
    [ -f "$top5" ] && [ "$(stat -c %s "$top5")" -eq 1760 ] || return 1
    eintrag "$top5" 16 0
    [ "$E_PUNKTE" -gt 0 ] && [ "$E_NAME" = Rav-Udi ]
}
klick "${STOPP_KNOPF[@]}"
warte_bis 3000 "the score in Top5.dat" punkte_gespeichert ||
    fehlschlag "no score under Rav-Udi in Top5.dat after Stopp"
ok "Stopp stored $E_PUNKTE points under '$E_NAME' in Top5.dat"
cp "$BILD" "$TMP/bilder/wayland-1.png"

# Closing the window through the compositor ends the game normally.
spiel_beendet() {
    ! kill -0 "$SPIEL_PID" 2>/dev/null
}
fenster_schliessen() {
    swaybefehl "[pid=$SPIEL_PID] kill"
    warte_bis 10000 "the game to end" spiel_beendet ||
        fehlschlag "the game did not end when its window was closed"
    status=0
    wait "$SPIEL_PID" || status=$?
    SPIEL_PID=
    [ "$status" -eq 0 ] || fehlschlag "exit status $status after closing the window"
}
fenster_schliessen
ok "closing the window ended the game with status 0"

# --- scale 2 ---------------------------------------------------------------------------------

# A new start on an output of twice the pixels: the output is then 1280 x 800 in the layout.
swaybefehl "output HEADLESS-1 scale 2"
DICHTE=2
spiel_starten
# The window keeps its 464 x 540 in the layout; grim takes it in device pixels.
warte_bis 15000 "the game's window at 464 x 540 on the scaled output" groesse_ist 464x540 ||
    fehlschlag "at scale 2 the window is ${F_BREITE:-?} x ${F_HOEHE:-?} in the layout"
# Device pixels of the field that differ from the same picture sampled at one pixel per pixel
# and doubled: none for a doubled small picture.
feine_pixel() {
    convert "$BILD" -crop "$((320 * DICHTE))x$((500 * DICHTE))+$((FELD_X * DICHTE))+$((FELD_Y * DICHTE))" \
        +repage "$TMP/feld.png"
    convert "$TMP/feld.png" -sample 50% -sample 200% "$TMP/feld_doppelt.png"
    compare -metric AE "$TMP/feld.png" "$TMP/feld_doppelt.png" null: 2>&1 || true
}
klick "${START_KNOPF[@]}"
warte_bis 3000 "the first piece at the top of a cleared field" nur_ein_stein_oben ||
    { karte_zeigen; fehlschlag "after Start at scale 2 the field does not show one piece at the top"; }
[ "$(identify -format '%wx%h' "$BILD")" = 928x1080 ] ||
    fehlschlag "the screenshot at scale 2 is $(identify -format '%wx%h' "$BILD"), expected 928x1080"
fein=$(feine_pixel)
# A piece of four cells covers 6400 device pixels; drawn at this size, its edges and details
# fill a good part of its 2 x 2 blocks.
((fein > 400)) || fehlschlag "at scale 2 the piece is its small picture doubled ($fein fine pixels)"
ok "at scale 2 the window is 928 x 1080 device pixels and the piece is sharp ($fein fine pixels)"
cp "$BILD" "$TMP/bilder/wayland-2.png"
klick "${STOPP_KNOPF[@]}"
fenster_schliessen
if grep -q 'Could not' "$TMP/spiel.log"; then
    fehlschlag "Qt warned: $(cat "$TMP/spiel.log")"
fi
ok "closing the window ended the game with status 0, Qt warned of nothing"

# --- a second output at scale 2 --------------------------------------------------------------

# zweite_ausgabe: a second output right of the first, at scale 2; the first back at scale 1.
zweite_ausgabe() {
    swaybefehl "output HEADLESS-1 scale 1"
    swaybefehl create_output
    swaybefehl "output HEADLESS-2 mode 2560x1600 position 2560 0 scale 2"
    swaybefehl "focus output HEADLESS-1"
}
ausgaben_bereit() {
    [ "$(als_spieler swaymsg -r -t get_outputs | jq -r '[.[] | "\(.name):\(.scale)"] | sort | join(" ")')" = \
        "HEADLESS-1:1 HEADLESS-2:2" ]
}

# unten_belegt N: at least N cells of rows 18 to 25 hold a piece.
unten_belegt() {
    feld_ansehen
    [ "$(belegt "$KARTE" 18 25)" -ge "$1" ]
}
# oben_ein_stein: a piece in rows 1 to 6, to be dropped.
oben_ein_stein() {
    feld_ansehen
    [ "$(belegt "$KARTE" 1 6)" -ge 4 ]
}

# auf_zweiter_ausgabe: the window lies on the second output, its screenshot in device pixels.
auf_zweiter_ausgabe() {
    fenster && ((F_X >= 2560)) && aufnahme && [ "$(identify -format '%wx%h' "$BILD")" = 928x1080 ]
}

# gleiche_bloecke: of the 2 x 2 device pixel blocks in rows 21 to 25 of the field in BILD that
# lie wholly inside pieces (no silver pixel), prints how many there are and the percentage
# whose four pixels are equal. A picture drawn at one pixel per pixel and doubled has 100 %.
gleiche_bloecke() {
    convert "$BILD" -crop "640x200+$((FELD_X * 2))+$(((FELD_Y + 400) * 2))" +repage -depth 8 \
        -compress none ppm:- |
        awk 'NR == 1 { next }
            { for (i = 1; i <= NF; i++) zahl[n++] = $i }
            END {
                breite = zahl[0]; hoehe = zahl[1]
                for (y = 0; y + 1 < hoehe; y += 2)
                    for (x = 0; x + 1 < breite; x += 2) {
                        silber = 0; gleich = 1
                        for (k = 0; k < 4; k++) {
                            p = 3 + 3 * ((y + int(k / 2)) * breite + x + k % 2)
                            farbe[k] = zahl[p] " " zahl[p + 1] " " zahl[p + 2]
                            if (farbe[k] == "192 192 192") silber = 1
                            if (farbe[k] != farbe[0]) gleich = 0
                        }
                        if (!silber) { innen++; gleiche += gleich }
                    }
                printf "%d %d\n", innen, innen ? int(100 * gleiche / innen + 0.5) : 100
            }'
}

zweite_ausgabe
warte_bis 5000 "two outputs at scales 1 and 2" ausgaben_bereit ||
    fehlschlag "no second output at scale 2: $(als_spieler swaymsg -r -t get_outputs | jq -c '[.[] | [.name, .scale]]')"
DICHTE=1
spiel_starten
warte_bis 15000 "the game's window on the first output" groesse_ist 464x540 ||
    fehlschlag "no window of 464 x 540 appeared on the first output"
((F_X < 2560)) || fehlschlag "the game's window opened on the second output"
klick "${START_KNOPF[@]}"
# Three pieces dropped to the floor and come to rest at one device pixel per pixel.
for stein in 1 2 3; do
    warte_bis 3000 "piece $stein at the top" oben_ein_stein ||
        { karte_zeigen; fehlschlag "no piece $stein at the top after Start"; }
    taste 2
    warte_bis 3000 "piece $stein at rest below" unten_belegt $((4 * stein)) ||
        { karte_zeigen; fehlschlag "piece $stein did not come to rest in the bottom rows"; }
done
ok "a game on the first output, three pieces at rest in the bottom rows"

swaybefehl "[pid=$SPIEL_PID] move container to output HEADLESS-2"
warte_bis 5000 "the window on the second output" auf_zweiter_ausgabe ||
    fehlschlag "the window did not move to the second output at 928 x 1080 device pixels"
# The paint after the move draws the field for 2; the settled pieces have their fine pixels
# once not every 2 x 2 block of them is a copy of one pixel.
fein_gezeichnet() {
    aufnahme && read -r bloecke gleich < <(gleiche_bloecke) && ((bloecke >= 400 && gleich <= 80))
}
warte_bis 3000 "the settled pieces drawn for 2" fein_gezeichnet ||
    fehlschlag "on the second output ${gleich} % of ${bloecke} blocks inside pieces are four equal pixels"
ok "moved to the output at scale 2, ${gleich} % of ${bloecke} 2 x 2 blocks inside the settled pieces are four equal pixels"
cp "$BILD" "$TMP/bilder/wayland-3.png"
klick "${STOPP_KNOPF[@]}"
fenster_schliessen
ok "closing the window on the second output ended the game with status 0"
