#!/bin/bash
# No entered score is lost, however the game ends: a score is on disk as soon as Stopp enters
# it; SIGTERM, SIGINT and SIGHUP close the window in order (status 0); SIGKILL and a lost X
# server lose nothing already entered; two games in one folder both keep their scores.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten

for signal in TERM INT HUP KILL; do
    ARBEIT=$TMP/$signal
    mkdir -p "$ARBEIT"
    spiel_starten
    spielen_und_stoppen "$ARBEIT/Top5.dat"
    kill -s "$signal" "$SPIEL_PID"
    warte_auf_ende 10000
    erwartet=0
    [ "$signal" = KILL ] && erwartet=137
    [ "$SPIEL_STATUS" -eq "$erwartet" ] || fehlschlag "exit status $SPIEL_STATUS after SIG$signal"
    punkte_in "$ARBEIT/Top5.dat" || fehlschlag "the score is not in Top5.dat after SIG$signal"
    ok "SIG$signal: status $SPIEL_STATUS, score $E_PUNKTE kept"
done

# Two games in one folder, each entering a score; the one that knows less closes last.
ARBEIT=$TMP/zwei
mkdir -p "$ARBEIT"
spiel_starten
erstes=$SPIEL_PID
erstes_fenster=$FENSTER
spielen_und_stoppen "$ARBEIT/Top5.dat"
spiel_starten
klick "${NAMENSFELD[@]}"
taste ctrl+a
tippen Zweiter
# Beaten by nothing above, the second score may go below the first.
beide_namen() {
    local namen=() platz
    for platz in 0 1; do
        eintrag "$ARBEIT/Top5.dat" 16 "$platz"
        namen+=("$E_NAME")
    done
    [[ " ${namen[*]} " == *" Rav-Udi "* && " ${namen[*]} " == *" Zweiter "* ]]
}
klick "${START_KNOPF[@]}"
warte_bis 1300 "the first piece" nur_erster_stein || fehlschlag "no piece after Start"
klick "${STOPP_KNOPF[@]}"
warte_bis 3000 "both scores in the file" beide_namen ||
    fehlschlag "the second game's save lost a score"
fenster_schliessen
warte_auf_ende 10000
SPIEL_PID=$erstes FENSTER=$erstes_fenster fenster_schliessen
SPIEL_PID=$erstes warte_auf_ende 10000
beide_namen || fehlschlag "closing the first game lost the second game's score"
ok "two games in one folder kept both scores"

# The X server goes away after Stopp.
ARBEIT=$TMP/xserver
mkdir -p "$ARBEIT"
spiel_starten
spielen_und_stoppen "$ARBEIT/Top5.dat"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
warte_auf_ende 10000
punkte_in "$ARBEIT/Top5.dat" || fehlschlag "the score is not in Top5.dat after the X server ended"
ok "a lost X server loses no entered score (status $SPIEL_STATUS)"
