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
    gesichert=$(stat -c %y "$ARBEIT/Top5.dat")
    kill -s "$signal" "$SPIEL_PID"
    warte_auf_ende 10000
    # The three signals end the game in order, with the exit's own save; SIGKILL ends it dead.
    if [ "$signal" = KILL ]; then
        [ "$SPIEL_STATUS" -eq 137 ] || fehlschlag "exit status $SPIEL_STATUS after SIGKILL"
    else
        [ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after SIG$signal"
        [ "$(stat -c %y "$ARBEIT/Top5.dat")" != "$gesichert" ] ||
            fehlschlag "no save at the exit after SIG$signal"
    fi
    punkte_in "$ARBEIT/Top5.dat" || fehlschlag "the score is not in Top5.dat after SIG$signal"
    ok "SIG$signal: status $SPIEL_STATUS, score $E_PUNKTE kept"
done

# Two games open in one folder, each entering a score that the other does not know of.
ARBEIT=$TMP/zwei
mkdir -p "$ARBEIT"
spiel_starten
erstes=$SPIEL_PID
erstes_fenster=$FENSTER
spiel_starten
klick "${NAMENSFELD[@]}"
taste ctrl+a
tippen Zweiter
SPIEL_PID=$erstes FENSTER=$erstes_fenster spielen_und_stoppen "$ARBEIT/Top5.dat"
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
warte_bis 3000 "a piece falling in the cleared field" stein_oben || fehlschlag "no piece after Start"
klick "${STOPP_KNOPF[@]}"
warte_bis 3000 "both scores in the file" beide_namen ||
    fehlschlag "the second game's save lost a score"
fenster_schliessen
warte_auf_ende 10000
SPIEL_PID=$erstes FENSTER=$erstes_fenster fenster_schliessen
SPIEL_PID=$erstes warte_auf_ende 10000
beide_namen || fehlschlag "closing the first game lost the second game's score"
ok "two games in one folder kept both scores"

# Another game holds the file's lock (flock takes the kernel's lock that the game uses) while
# this one ends a game: the window stays usable, and the score goes in once the lock is free.
ARBEIT=$TMP/gesperrt
mkdir -p "$ARBEIT"
standard_top5 >"$ARBEIT/Top5.dat"
spiel_starten
# Taken after the game started, so that the game does not inherit the descriptor.
exec 9<"$ARBEIT/Top5.dat"
flock -x 9
klick "${START_KNOPF[@]}"
warte_bis 3000 "a piece falling in the cleared field" stein_oben || fehlschlag "no piece after Start"
klick "${STOPP_KNOPF[@]}"
klick "${START_KNOPF[@]}"
warte_bis 3000 "a new game while the file is locked" stein_oben ||
    fehlschlag "the window did not react while another game held the lock"
klick "${STOPP_KNOPF[@]}"
! punkte_in "$ARBEIT/Top5.dat" || fehlschlag "the file was written while another game held its lock"
exec 9<&-
warte_bis 3000 "the score in the file once the lock is free" punkte_in "$ARBEIT/Top5.dat" ||
    fehlschlag "the score was not saved after the lock was given up"
fenster_schliessen
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after a held lock"
ok "the window stayed usable while another game held the lock, and saved once it was free"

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
