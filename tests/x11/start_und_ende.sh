#!/bin/bash
# Start-up and exit: the window's title and fixed size, closing it through the window manager,
# and the highscore file that the exit writes when the game started without one.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
[ ! -e "$ARBEIT/Top5.dat" ] || fehlschlag "working directory not empty"
spiel_starten

titel=$(fenster_titel)
[[ $titel == Quaderfall* ]] || fehlschlag "window title is '$titel'"
ok "window title '$titel'"
[ "$(groesse)" = "${FENSTER_BREITE}x$FENSTER_HOEHE" ] ||
    fehlschlag "client area is $(groesse), expected ${FENSTER_BREITE}x$FENSTER_HOEHE"
ok "client area $(groesse)"

nicht_veraenderbar "${FENSTER_BREITE}x$FENSTER_HOEHE"

fenster_schliessen
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after closing the window"
ok "closing the window ends the game with status 0"

[ -f "$ARBEIT/Top5.dat" ] || fehlschlag "no Top5.dat written at exit"
standard_top5 >"$TMP/standard.dat"
cmp "$TMP/standard.dat" "$ARBEIT/Top5.dat" ||
    fehlschlag "Top5.dat ($(stat -c %s "$ARBEIT/Top5.dat") bytes) differs from the default tables"
ok "Top5.dat holds the default tables"
