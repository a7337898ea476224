#!/bin/bash
# Without the mouse: from start-up Tab reaches the width selector, where Up twice makes the field
# 18 wide (the window 40 pixels wider); Tab reaches the barriers, where Down wraps them to 20;
# F1 opens the help and closes it again. A click on an arrow leaves the focus in the name box,
# so the cursor keys then change nothing. A game started last shows the 20 barrier rows.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

# The share of white pixels where the help list lies over the field.
weiss_anteil() {
    convert "$BILD" -crop 281x401+142+73 +repage -fill black +opaque white -colorspace gray \
        -format '%[fx:mean]' info:
}
hilfe_da() {
    aufnahme
    awk -v a="$(weiss_anteil)" 'BEGIN { exit !(a > 0.6) }'
}
hilfe_weg() {
    aufnahme
    awk -v a="$(weiss_anteil)" 'BEGIN { exit !(a < 0.2) }'
}
breite_ist() {
    local soll=$((FENSTER_BREITE + 20 * ($1 - 16)))x$FENSTER_HOEHE
    warte_bis 3000 "the window to become $soll" groesse_ist "$soll" ||
        fehlschlag "$2: the window is $(groesse), expected $soll"
}

# Start has the focus; Stopp is disabled, so Tab goes to the name box, then to the width.
taste Tab Tab
taste Up Up
breite_ist 18 "Tab, Tab, Up, Up"
ok "Tab reached the width; Up twice made it 18"

taste Tab
taste Down
taste F1
breite_ist 16 "F1"
warte_bis 2000 "the help list over the field" hilfe_da ||
    fehlschlag "F1 showed no help: only $(weiss_anteil) of its area is white"
taste F1
warte_bis 2000 "the help list to hide" hilfe_weg ||
    fehlschlag "a second F1 left the help shown: $(weiss_anteil) white"
ok "F1 opened the help at width 16 and closed it"

# The name box takes the focus from a click, an arrow does not: the cursor keys after the click
# go to the name box. Another click then shows that they moved neither selector.
klick "${NAMENSFELD[@]}"
klick "${BREITE_HOCH[@]}"
breite_ist 17 "a click on the width's right arrow"
taste Up Up Right Down Left Home End
klick "${BREITE_HOCH[@]}"
breite_ist 18 "the cursor keys after a click on an arrow, then one more click"
ok "a click on an arrow took no focus; the cursor keys then changed nothing"

# The barriers that Down chose: 20 * 18 / 10 = 36 pieces (144 cells) in rows 6 to 25.
klick "${START_KNOPF[@]}"
barrieren_da() {
    feld_ansehen 18
    [ "$(belegt "$KARTE" 6 25)" -eq 144 ] && [ "$(belegt "$KARTE" 5 5)" -eq 0 ]
}
warte_bis 900 "144 barrier cells in rows 6 to 25" barrieren_da || {
    karte_zeigen
    fehlschlag "Down on the barriers did not wrap to 20: rows 6 to 25 do not hold 36 pieces"
}
ok "Down on the barriers wrapped them to 20"
klick "${STOPP_KNOPF[@]}"
