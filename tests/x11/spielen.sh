#!/bin/bash
# A game as a player plays it: the name typed before Start, the first piece at the top of the
# cleared field, a drop with "2", keys typed into the name box during the game that must not
# reach it, Stopp, and the score stored at exit under the name typed before the game.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

klick "${NAMENSFELD[@]}"
taste ctrl+a
tippen Tester

klick "${START_KNOPF[@]}"
warte_bis 1300 "the first piece in the top rows of a cleared field" nur_erster_stein || {
    karte_zeigen
    fehlschlag "after Start the field does not show one piece at the top and silver elsewhere"
}
ok "Start cleared the field and a piece appeared at the top"

# Right after a drop the piece lies on the floor; the next piece comes two ticks later.
auf_dem_boden() {
    feld_ansehen
    [ "$(belegt "$KARTE" 25 25)" -gt 0 ] && [ "$(belegt "$KARTE" 22 25)" -eq 4 ] &&
        [ "$(belegt "$KARTE" 1 21)" -eq 0 ]
}
taste 2
warte_bis 1000 "the piece on the floor and the top rows silver" auf_dem_boden || {
    karte_zeigen
    fehlschlag "after '2' the piece is not on the floor alone"
}
ok "'2' dropped the piece to the floor"

# Letters only: digits would move the piece.
klick "${NAMENSFELD[@]}"
taste ctrl+a
tippen Xaver

# Stopp puts the credit caption back over the field.
abspann_da() {
    feld_ansehen
    [ "$(belegt "$KARTE" 12 14)" -ge 10 ]
}
klick "${STOPP_KNOPF[@]}"
warte_bis 2000 "the credit caption after Stopp" abspann_da || {
    karte_zeigen
    fehlschlag "no caption on the field after Stopp"
}
ok "Stopp ended the game"

fenster_schliessen
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS"

datei=$ARBEIT/Top5.dat
[ -f "$datei" ] || fehlschlag "no Top5.dat written"
eintrag "$datei" 16 0
{ [ "$E_NAME" = Tester ] && [ "$E_LAENGE" -eq 6 ]; } ||
    fehlschlag "best entry of width 16 has name '$E_NAME' (length $E_LAENGE), expected 'Tester'"
# One point for the piece's appearance and one per row of its drop from the top to the floor.
{ [ "$E_PUNKTE" -ge 20 ] && [ "$E_PUNKTE" -lt 200 ]; } ||
    fehlschlag "score $E_PUNKTE of the stored entry is not that of the game played"
ok "score $E_PUNKTE stored under 'Tester' in the width-16 table"

# Nothing else changed: the other entries keep the defaults, the old best moved down one place.
standard_top5 >"$TMP/standard.dat"
{
    head -c $(((16 - 4) * 80)) "$TMP/standard.dat"
    le32 "$E_PUNKTE"
    printf '\6Tester\0\0\0\0\0'
    tail -c +$(((16 - 4) * 80 + 17)) "$TMP/standard.dat"
} >"$TMP/erwartet.dat"
cmp "$TMP/erwartet.dat" "$datei" || fehlschlag "Top5.dat differs elsewhere from the default tables"
ok "the rest of Top5.dat holds the default tables"
