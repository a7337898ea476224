#!/bin/bash
# Under a dark desktop theme (Qt's GTK theme with Adwaita's dark variant) the window looks as it
# does without one: the controls beside the field pixel for pixel, between games and during a
# game with its settings greyed. The field itself is left out, as its demo pieces fall at random,
# and during the game the score panel, as the score runs on.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

# steuerung NAME TOP: the client area left of the field, from row TOP down, as NAME.png.
steuerung() {
    aufnahme
    convert "$BILD" -crop "112x$((FENSTER_HOEHE - $2))+0+$2" +repage "$TMP/$1.png"
}

x11_starten
for thema in hell dunkel; do
    if [ "$thema" = hell ]; then
        spiel_starten
    else
        spiel_starten QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    fi
    steuerung "$thema-ruhe" 0
    klick "${START_KNOPF[@]}"
    warte_bis 3000 "a piece falling in the cleared field" stein_oben ||
        fehlschlag "no piece after Start ($thema)"
    steuerung "$thema-spiel" 130
    klick "${STOPP_KNOPF[@]}"
    fenster_schliessen
    warte_auf_ende 10000
    # The next run starts from the same highscores.
    rm "$ARBEIT/Top5.dat"
done

for zustand in ruhe spiel; do
    anders=$(compare -metric AE "$TMP/hell-$zustand.png" "$TMP/dunkel-$zustand.png" null: 2>&1 || true)
    [ "$anders" = 0 ] || fehlschlag "under the dark theme $anders pixels differ ($zustand)"
done
ok "the dark GTK theme changes no pixel of the controls, between games and during one"
