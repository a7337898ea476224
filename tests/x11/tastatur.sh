#!/bin/bash
# A game without the mouse, started as the menu starts it: Return on the focused Start starts,
# Tab reaches Stopp, Space on it stops and enters the score, which lands in the player's data
# folder and not in the working directory.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

export XDG_DATA_HOME=$TMP/daten
datei=$XDG_DATA_HOME/quaderfall/Top5.dat
x11_starten
spiel_starten --datenordner

taste Return
warte_bis 3000 "a piece after Return" stein_oben || fehlschlag "Return started no game"
ok "Return on Start started a game"
taste Tab
taste space
warte_bis 3000 "the score in the data folder" punkte_in "$datei" ||
    fehlschlag "Space on Stopp entered no score into $datei"
ok "Tab and Space on Stopp ended the game and saved score $E_PUNKTE"

fenster_schliessen
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS"
[ ! -e "$ARBEIT/Top5.dat" ] || fehlschlag "a Top5.dat appeared in the working directory"
punkte_in "$datei" || fehlschlag "the data folder lost the score at exit"
ok "the scores live in the data folder"
