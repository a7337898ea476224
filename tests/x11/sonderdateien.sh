#!/bin/bash
# Only regular files are written, through the player's own links only. A pipe, a link to a
# pipe and a link that another user planted are left alone: start-up cannot open them, the
# exit says it cannot write, nothing changes. Through the player's own link to a file of
# another user, the file gets the scores and keeps its owner and mode.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten

# abgelehnt PREPARE: the game in a folder that PREPARE has set up, both error boxes answered.
abgelehnt() {
    ARBEIT=$TMP/$1
    mkdir -p "$ARBEIT"
    (cd "$ARBEIT" && eval "$2")
    spiel_ausfuehren
    fehlerbox_beantworten "Top5.dat cannot be opened ($1)"
    warte_bis 15000 "the game's window" hauptfenster_suchen || fehlschlag "no window ($1)"
    fenster_schliessen
    fehlerbox_beantworten "Top5.dat cannot be written ($1)"
    warte_auf_ende 10000
    [ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS ($1)"
}

abgelehnt pipe 'mkfifo Top5.dat'
[ -p "$ARBEIT/Top5.dat" ] || fehlschlag "the pipe Top5.dat was replaced"
ok "a pipe named Top5.dat is left alone"

abgelehnt link_pipe 'mkfifo rohr && ln -s rohr Top5.dat'
{ [ -L "$ARBEIT/Top5.dat" ] && [ -p "$ARBEIT/rohr" ]; } || fehlschlag "the link to a pipe was changed"
ok "a link to a pipe is left alone"

# A logout has nobody to answer the exit's error box: the error goes to the terminal.
ARBEIT=$TMP/pipe_term
mkdir -p "$ARBEIT"
mkfifo "$ARBEIT/Top5.dat"
spiel_ausfuehren
fehlerbox_beantworten "Top5.dat cannot be opened (SIGTERM)"
warte_bis 15000 "the game's window" hauptfenster_suchen || fehlschlag "no window (SIGTERM)"
kill -TERM "$SPIEL_PID"
warte_auf_ende 10000
[ "$SPIEL_STATUS" -eq 0 ] || fehlschlag "exit status $SPIEL_STATUS after SIGTERM"
grep -q 'Datei Top5.dat kann nicht erstellt werden.' "$TMP/spiel.log" ||
    fehlschlag "the unsaved scores were not reported on the terminal"
[ -p "$ARBEIT/Top5.dat" ] || fehlschlag "the pipe Top5.dat was replaced"
ok "SIGTERM ends the game without a box; the error goes to the terminal"

if [ "$(id -u)" -ne 0 ]; then
    # Reported as skipped, so that a run as an ordinary user does not count it as passed.
    echo "SKIP: the links of another user need root to be made"
    exit 77
fi

printf 'fremd' >"$TMP/ziel"
abgelehnt fremder_link "ln -s '$TMP/ziel' Top5.dat && chown -h nobody Top5.dat"
[ "$(cat "$TMP/ziel")" = fremd ] || fehlschlag "the target of another user's link was written"
ok "a link planted by another user is not followed"

ARBEIT=$TMP/eigener_link
mkdir -p "$ARBEIT"
standard_top5 >"$TMP/fremde.dat"
chown nobody:"$(id -gn nobody)" "$TMP/fremde.dat"
chmod 0640 "$TMP/fremde.dat"
ln -s "$TMP/fremde.dat" "$ARBEIT/Top5.dat"
spiel_starten
spielen_und_stoppen "$TMP/fremde.dat"
fenster_schliessen
warte_auf_ende 10000
[ -L "$ARBEIT/Top5.dat" ] || fehlschlag "the player's link was replaced"
[ "$(stat -c '%U:%G %a' "$TMP/fremde.dat")" = "nobody:$(id -gn nobody) 640" ] ||
    fehlschlag "the target is now $(stat -c '%U:%G %a' "$TMP/fremde.dat")"
punkte_in "$TMP/fremde.dat" || fehlschlag "the target does not hold the score"
ok "through the player's own link the file got the score and kept owner and mode"
