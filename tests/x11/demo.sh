#!/bin/bash
# Idle display: while no game runs a demo piece is drawn every 800 ms and the pieces pile up;
# Start clears them all, leaving only the game's first piece.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

feld_ansehen
vorher=$KARTE
zahl_vorher=$(tr -cd '#' <<<"$vorher" | wc -c)
mehr_zellen() {
    feld_ansehen
    (($(tr -cd '#' <<<"$KARTE" | wc -c) > zahl_vorher))
}
# A demo tick comes every 800 ms; wait for the one that adds cells.
warte_bis 2500 "a new demo piece" mehr_zellen || {
    echo "before:"
    # shellcheck disable=SC2001 # indents every line of the map, which ${//} cannot say as plainly
    sed 's/^/    /' <<<"$vorher"
    karte_zeigen
    fehlschlag "no new demo pieces: $zahl_vorher non-silver cells before, none added in 2.5 s"
}
nachher=$KARTE

zahl_nachher=$(tr -cd '#' <<<"$nachher" | wc -c)
geloescht=$(paste -d '' <(fold -w1 <<<"$vorher") <(fold -w1 <<<"$nachher") | grep -c '^#\.$' || true)
((geloescht == 0)) || { karte_zeigen; fehlschlag "$geloescht cells were erased while idle"; }
ok "demo pieces pile up: $zahl_vorher then $zahl_nachher non-silver cells"

klick "${START_KNOPF[@]}"
warte_bis 1300 "a field with only the first piece" nur_erster_stein || {
    karte_zeigen
    fehlschlag "after Start the demo pieces are still there"
}
ok "Start cleared the demo pieces"
