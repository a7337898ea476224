#!/bin/bash
# Field width and help: three steps up on the width selector widen the window by 60 pixels
# and its fixed size follows; the help button brings it back to width 16 and shows the help
# list over the field; the window manager still cannot resize the window.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

FENSTERFARBE='srgb(89,165,234)'
pixel() {
    convert "$BILD" -format "%[pixel:p{$1,$2}]" info:
}
# The share of white pixels where the help list lies over the field.
weiss_anteil() {
    convert "$BILD" -crop 281x401+142+73 +repage -fill black +opaque white -colorspace gray \
        -format '%[fx:mean]' info:
}

# Left of the window's right edge at width 16: outside the field panel now, inside it at 19.
aufnahme
[ "$(pixel 480 26)" = "$FENSTERFARBE" ] || fehlschlag "pixel (480,26) is $(pixel 480 26) at width 16"

klick "${BREITE_HOCH[@]}"
klick "${BREITE_HOCH[@]}"
klick "${BREITE_HOCH[@]}"
breit=$((FENSTER_BREITE + 60))x$FENSTER_HOEHE
warte_bis 3000 "the window to become $breit" groesse_ist "$breit" ||
    fehlschlag "after three steps up the window is $(groesse), expected $breit"
[ "$(groessen_hinweise)" = "$breit $breit" ] ||
    fehlschlag "size hints are '$(groessen_hinweise)' at width 19"
ok "three steps up: window $breit, fixed at that size"

feld_breiter() {
    aufnahme
    [ "$(pixel 480 26)" != "$FENSTERFARBE" ]
}
warte_bis 2000 "the field to reach x = 480" feld_breiter ||
    fehlschlag "the field did not grow with the window: pixel (480,26) is $(pixel 480 26)"

aufnahme
vorher=$(weiss_anteil)
awk -v a="$vorher" 'BEGIN { exit !(a < 0.2) }' || fehlschlag "$vorher of the help area white already"

klick "${HILFE_KNOPF[@]}"
schmal=${FENSTER_BREITE}x$FENSTER_HOEHE
warte_bis 3000 "the window to become $schmal" groesse_ist "$schmal" ||
    fehlschlag "after the help button the window is $(groesse), expected $schmal"
hilfe_da() {
    aufnahme
    awk -v a="$(weiss_anteil)" 'BEGIN { exit !(a > 0.6) }'
}
warte_bis 2000 "the help list over the field" hilfe_da ||
    fehlschlag "help list not shown: only $(weiss_anteil) of its area is white"
ok "help button: back to $schmal, help list shown"

nicht_veraenderbar "$schmal"

# A second click hides the list again.
hilfe_weg() {
    aufnahme
    awk -v a="$(weiss_anteil)" 'BEGIN { exit !(a < 0.2) }'
}
klick "${HILFE_KNOPF[@]}"
warte_bis 2000 "the help list to hide" hilfe_weg ||
    fehlschlag "help list still shown after a second click: $(weiss_anteil) white"
groesse_ist "$schmal" || fehlschlag "hiding the help changed the window to $(groesse)"
ok "second click hides the help list"
