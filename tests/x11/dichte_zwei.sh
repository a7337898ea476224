#!/bin/bash
# On a screen with twice the pixels (QT_SCALE_FACTOR=2): the window has twice the size in
# device pixels, Start brings a piece drawn for those pixels, not its small picture doubled,
# and on a field 4 cells wide a lying straight piece fills a row that then clears.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

DICHTE=2
# Room for the window of 928 x 1080 device pixels and its frame.
X11_SCHIRM=2000x1400
x11_starten
spiel_starten QT_SCALE_FACTOR=$DICHTE

soll="$((FENSTER_BREITE * DICHTE))x$((FENSTER_HOEHE * DICHTE))"
[ "$(groesse)" = "$soll" ] || fehlschlag "client area is $(groesse), expected $soll"
ok "client area $soll"

# klick2 X Y: a click at the logical client coordinates (X, Y).
klick2() { klick $(($1 * DICHTE)) $(($2 * DICHTE)); }

# Device pixels of the field's top four rows (16 cells wide) that differ from the same picture
# sampled at one pixel per pixel and doubled: none for a doubled small picture.
feine_pixel() {
    convert "$BILD" -crop "$((16 * 20 * DICHTE))x$((80 * DICHTE))+$((FELD_X * DICHTE))+$((FELD_Y * DICHTE))" \
        +repage "$TMP/oben.png"
    convert "$TMP/oben.png" -sample 50% -sample 200% "$TMP/oben_doppelt.png"
    compare -metric AE "$TMP/oben.png" "$TMP/oben_doppelt.png" null: 2>&1 || true
}

klick2 "${START_KNOPF[@]}"
warte_bis 3000 "the first piece in the top rows of a cleared field" nur_erster_stein || {
    karte_zeigen
    fehlschlag "after Start the field does not show one piece at the top and silver elsewhere"
}
fein=$(feine_pixel)
# A 4-cell piece covers 6400 device pixels; a picture drawn at this size has edges and
# details in a good part of its 2 x 2 blocks.
((fein > 400)) || fehlschlag "the piece is its small picture doubled ($fein fine pixels)"
ok "Start brought a piece drawn for the device pixels ($fein of its pixels finer than doubled)"
klick2 "${STOPP_KNOPF[@]}"

# Width 4, then pieces dropped until a straight one lies across the field. An upright one is
# turned: moved to column 2, where one of the two turns lays it down.
for ((i = 0; i < 12; i++)); do
    klick2 "${BREITE_RUNTER[@]}"
done
warte_bis 3000 "the window at width 4" groesse_ist "$(((FENSTER_BREITE - 240) * DICHTE))x$((FENSTER_HOEHE * DICHTE))" ||
    fehlschlag "the window is $(groesse) after 12 steps down"

karte4() { feld_ansehen 4; }
spalte_von() { # the column (1 to 4) of the upright piece in rows 1 to 4, or 0
    local k
    for ((k = 1; k <= 4; k++)); do
        [ "$(sed -n '1,4p' <<<"$KARTE" | cut -c"$k" | tr -cd '#' | wc -c)" -eq 4 ] && { echo "$k"; return; }
    done
    echo 0
}
neuer_stein() { # a piece of four cells in rows 1 to 4 above a free row 5, or a stopped game
    karte4
    [ "$(belegt "$KARTE" 1 4)" -eq 4 ] && [ "$(belegt "$KARTE" 5 5)" -eq 0 ]
}

geloescht=0
frist=$(($(ms_jetzt) + 80000))
spiel_an=0
while ((!geloescht && $(ms_jetzt) < frist)); do
    if ((!spiel_an)); then
        klick2 "${START_KNOPF[@]}"
        spiel_an=1
    fi
    if ! warte_bis 3000 "a new piece" neuer_stein; then
        # The stack reached the top: stop and play again.
        klick2 "${STOPP_KNOPF[@]}"
        spiel_an=0
        continue
    fi
    # A stack above row 12 leaves too little room: play again.
    if [ "$(belegt "$KARTE" 5 12)" -gt 0 ]; then
        klick2 "${STOPP_KNOPF[@]}"
        spiel_an=0
        continue
    fi
    stapel=$(belegt "$KARTE" 5 25)
    liegend=0
    [ "$(belegt "$KARTE" 1 1)" -eq 4 ] && liegend=1
    k=$(spalte_von)
    if ((!liegend && k > 0)); then
        TASTE_FENSTER=$FENSTER
        if ((k == 1)); then taste 3; else for ((j = 2; j < k; j++)); do taste 1; done; fi
        taste 6
        karte4
        [ "$(spalte_von)" -gt 0 ] && taste 4
        karte4
        [ "$(sed -n '1,6p' <<<"$KARTE" | grep -c '^####$')" -eq 1 ] && liegend=1
    fi
    taste 2
    if ((liegend)); then
        # The row blinks for 450 ms and goes: the stack below row 4 is as before the drop.
        stapel_wie_vorher() {
            karte4
            [ "$(belegt "$KARTE" 5 25)" -eq "$stapel" ] && [ "$(grep -c '^####$' <<<"$KARTE")" -eq 0 ]
        }
        warte_bis 3000 "the full row to clear" stapel_wie_vorher && geloescht=1
    fi
done
((geloescht)) || { karte_zeigen; fehlschlag "no row cleared within 80 s"; }
ok "a lying straight piece filled a row of width 4 and the row cleared"

fenster_schliessen
warte_auf_ende 10000
