#!/bin/bash
# Barriers: one step down from 0 on the barrier selector wraps to 20; Start then scatters
# 20 * 16 / 10 = 32 pieces (128 cells) into the bottom 20 rows and leaves the rows above empty.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

klick "${BARRIEREN_RUNTER[@]}"
klick "${START_KNOPF[@]}"
start=$(ms_jetzt)

# The first piece comes 500 ms after Start into rows 1 to 4 and reaches row 5 a tick later.
barrieren_da() {
    AUFNAHME_MS=$(($(ms_jetzt) - start))
    feld_ansehen
    [ "$(belegt "$KARTE" 6 25)" -eq 128 ] && [ "$(belegt "$KARTE" 5 5)" -eq 0 ]
}
warte_bis 900 "128 barrier cells in rows 6 to 25" barrieren_da || {
    karte_zeigen
    fehlschlag "rows 6 to 25 do not hold 32 barrier pieces, or row 5 is not empty"
}
oben=$(belegt "$KARTE" 1 4)
if ((AUFNAHME_MS < 400)); then
    [ "$oben" -eq 0 ] || { karte_zeigen; fehlschlag "rows 1 to 4 not empty before the first tick"; }
else
    # Taken after the first tick: only the first piece may be there.
    [ "$oben" -le 4 ] || { karte_zeigen; fehlschlag "rows 1 to 4 hold more than one piece"; }
fi
ok "128 barrier cells in rows 6 to 25, rows 1 to 5 free (screenshot $AUFNAHME_MS ms after Start)"
