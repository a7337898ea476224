#!/bin/bash
# A directory named Top5.dat: closing the window cannot write the file, shows an error box
# titled "Quaderfall", and the game ends with status 0 once the box is answered.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

mkdir "$ARBEIT/Top5.dat"
x11_starten
spiel_starten

fenster_schliessen
warte_bis 10000 "an error box" fehlerbox_suchen || fehlschlag "no error box after closing the window"
titel=$(fenster_titel "$BOX")
[ "$titel" = Quaderfall ] || fehlschlag "error box titled '$titel'"
spiel_laeuft || fehlschlag "the game ended before the error box was answered"
ok "error box '$titel' shown at exit"

TASTE_FENSTER=$BOX taste Return
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after the error box"
ok "the game ends with status 0 once the box is answered"
{ [ -d "$ARBEIT/Top5.dat" ] && [ -z "$(ls -A "$ARBEIT/Top5.dat")" ]; } ||
    fehlschlag "the directory Top5.dat was changed"
