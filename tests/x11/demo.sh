#!/bin/bash
# Idle display: while no game runs a demo piece is drawn every 800 ms and the pieces pile up;
# Start clears them all, leaving only the game's first piece.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

feld_ansehen
vorher=$KARTE
# The demo timer's own period is what is watched: two ticks fall into this pause.
sleep 1.7
feld_ansehen
nachher=$KARTE

zahl_vorher=$(tr -cd '#' <<<"$vorher" | wc -c)
zahl_nachher=$(tr -cd '#' <<<"$nachher" | wc -c)
geloescht=$(paste -d '' <(fold -w1 <<<"$vorher") <(fold -w1 <<<"$nachher") | grep -c '^#\.$' || true)
((zahl_nachher > zahl_vorher)) || {
    echo "before:"; sed 's/^/    /' <<<"$vorher"; karte_zeigen
    fehlschlag "no new demo pieces: $zahl_vorher non-silver cells before, $zahl_nachher after 1.7 s"
}
((geloescht == 0)) || { karte_zeigen; fehlschlag "$geloescht cells were erased while idle"; }
ok "demo pieces pile up: $zahl_vorher then $zahl_nachher non-silver cells"

klick "${START_KNOPF[@]}"
warte_bis 1300 "a field with only the first piece" nur_erster_stein || {
    karte_zeigen
    fehlschlag "after Start the demo pieces are still there"
}
ok "Start cleared the demo pieces"
