#!/bin/bash
# On a screen with one and a half device pixels per pixel (QT_SCALE_FACTOR=1.5), where the
# edges of the pieces' boxes fall inside device pixels: a game played with random keys leaves
# no stray pixels in the field. Every shot of the field must hold no group of at most 12
# connected pixels that are not silver; no part of a piece picture is that small.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

SKALA=1.5
RUNDEN=40
# Room for the window of 696 x 810 device pixels and its frame.
X11_SCHIRM=1400x1100
x11_starten
spiel_starten QT_SCALE_FACTOR=$SKALA

soll="$((FENSTER_BREITE * 3 / 2))x$((FENSTER_HOEHE * 3 / 2))"
[ "$(groesse)" = "$soll" ] || fehlschlag "client area is $(groesse), expected $soll"
ok "client area $soll"

# geraet N: the device pixel of the logical coordinate N, rounded down.
geraet() { echo $(($1 * 3 / 2)); }

# The field's device pixels that show nothing but field cells (16 of them across, 25 down):
# from the first whole device pixel inside its top-left edge to the last before its far edges.
FELD_LINKS=$(((FELD_X * 3 + 1) / 2))
FELD_OBEN=$(((FELD_Y * 3 + 1) / 2))
FELD_BREITE=$(($(geraet $((FELD_X + 320))) - FELD_LINKS))
FELD_HOEHE=$(($(geraet $((FELD_Y + 500))) - FELD_OBEN))

# kruemel BILD: the number of groups of at most 12 connected pixels in the field that are not
# silver, and where they are.
kruemel() {
    convert "$1" -crop "${FELD_BREITE}x${FELD_HOEHE}+${FELD_LINKS}+${FELD_OBEN}" +repage \
        -fill white +opaque "$SILBER" -fill black -opaque "$SILBER" -colorspace gray \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk '
            # Lines: "  id: WxH+X+Y cx,cy area color"; the white groups are the non-silver ones.
            $NF ~ /gray\(255\)|white|#FFFFFF/ && $(NF - 1) + 0 <= 12 { n++; wo = wo " " $2 }
            END { print n + 0 wo }'
}

# farbig BILD: the number of the field's pixels that are not silver.
farbig() {
    convert "$1" -crop "${FELD_BREITE}x${FELD_HOEHE}+${FELD_LINKS}+${FELD_OBEN}" +repage \
        -fill white +opaque "$SILBER" -fill black -opaque "$SILBER" -colorspace gray \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
stein_da() {
    aufnahme
    (($(farbig "$BILD") > 0))
}

klick "$(geraet "${START_KNOPF[0]}")" "$(geraet "${START_KNOPF[1]}")"
warte_bis 3000 "the first piece in the field" stein_da || fehlschlag "no piece after Start"
ok "Start brought a piece"

# The moves a player makes: left, right, both turns, and now and then a drop.
TASTEN=(1 3 4 6 1 3 4 6 2)
schmutz=0
schuesse=0
for ((runde = 0; runde < RUNDEN; runde++)); do
    for ((k = 0; k < 3; k++)); do
        taste "${TASTEN[RANDOM % ${#TASTEN[@]}]}"
        sleep 0.0$((RANDOM % 9 + 1))
    done
    aufnahme
    schuesse=$((schuesse + 1))
    read -r anzahl wo < <(kruemel "$BILD")
    if ((anzahl > 0)); then
        echo "shot $schuesse: $anzahl stray groups at$wo" >&2
        schmutz=$((schmutz + anzahl))
    fi
done
((schmutz == 0)) || fehlschlag "$schmutz groups of stray pixels in $schuesse shots of the field"
ok "no stray pixels in the field in $schuesse shots at scale $SKALA"

fenster_schliessen
warte_auf_ende 10000
