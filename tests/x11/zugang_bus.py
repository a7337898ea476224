"""The game's window as a screen reader finds it on the accessibility bus.

Run by zugang_bus.sh with the game's process id once its window is up. Every wait is a bounded
poll: the bus answers in its own time.
"""

import sys
import time

import pyatspi


def fehlschlag(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def ok(text):
    print("ok: " + text, flush=True)


def warte_bis(ms, was, bedingung):
    frist = time.monotonic() + ms / 1000
    while True:
        ergebnis = bedingung()
        if ergebnis:
            return ergebnis
        if time.monotonic() >= frist:
            fehlschlag("timed out after %d ms waiting for: %s" % (ms, was))
        time.sleep(0.05)


def anwendung(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that left the bus meanwhile
            pass
    return None


def knoten(wurzel):
    yield wurzel
    for kind in wurzel:
        if kind is not None:
            yield from knoten(kind)


def finde(wurzel, rolle, name=None):
    return [k for k in knoten(wurzel) if k.getRole() == rolle and (name is None or k.name == name)]


def einer(wurzel, rolle, name, was):
    gefunden = finde(wurzel, rolle, name)
    if len(gefunden) != 1:
        fehlschlag("%d nodes for %s (%s named %r)" % (len(gefunden), was, rolle, name))
    return gefunden[0]


def breite(knoten_):
    return knoten_.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width


def main():
    pid = int(sys.argv[1])
    app = warte_bis(15000, "the game on the bus", lambda: anwendung(pid))
    fenster = warte_bis(5000, "the game's window", lambda: app.childCount and app[0])
    if fenster.getRole() != pyatspi.ROLE_FRAME or not fenster.name.startswith("Quaderfall"):
        fehlschlag("the window is a %s named %r" % (fenster.getRoleName(), fenster.name))
    ok("the window is a frame named %r" % fenster.name)

    knoepfe = finde(fenster, pyatspi.ROLE_PUSH_BUTTON)
    namenlos = [k for k in knoepfe if not k.name]
    if len(knoepfe) != 7 or namenlos:
        fehlschlag("%d buttons, %d without a name" % (len(knoepfe), len(namenlos)))
    ok("7 buttons, all named: " + ", ".join(k.name for k in knoepfe))

    name = einer(fenster, pyatspi.ROLE_TEXT, "Dein Name:", "the name box")
    beschriftung = [
        r.getTarget(0).name
        for r in name.getRelationSet()
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
    ]
    if beschriftung != ["Dein Name:"]:
        fehlschlag("the name box is labelled by %r" % beschriftung)
    ok("the name box is labelled by 'Dein Name:'")

    einer(fenster, pyatspi.ROLE_LABEL, "Punkte 000000", "the score")
    einer(fenster, pyatspi.ROLE_LABEL, "Level 001", "the level")
    ok("score and level with their captions")

    einer(fenster, pyatspi.ROLE_LIST, "Top 5 Breite 16", "the highscore table")
    einer(fenster, pyatspi.ROLE_LIST, "Hilfetext", "the help list")
    einer(fenster, pyatspi.ROLE_CANVAS, "Spielfeld", "the field")
    ok("the table, the help list and the field named")

    werte = {}
    for titel, jetzt, unten, oben in (("Breite", 16, 4, 25), ("Barrieren", 0, 0, 20)):
        knopf = einer(fenster, pyatspi.ROLE_SPIN_BUTTON, titel, "a spin button")
        wert = knopf.queryValue()
        gelesen = (wert.currentValue, wert.minimumValue, wert.maximumValue)
        if gelesen != (jetzt, unten, oben):
            fehlschlag("%s reads %r, expected %r" % (titel, gelesen, (jetzt, unten, oben)))
        werte[titel] = wert
    ok("spin buttons Breite 16 (4 to 25) and Barrieren 0 (0 to 20)")

    vorher = breite(fenster)
    werte["Breite"].currentValue = 20
    warte_bis(3000, "the window 80 pixels wider", lambda: breite(fenster) == vorher + 80)
    warte_bis(
        3000, "the table of width 20", lambda: finde(fenster, pyatspi.ROLE_LIST, "Top 5 Breite 20")
    )
    ok("width 20 set over the bus: the window %d pixels wide, table 20 shown" % breite(fenster))

    werte["Barrieren"].currentValue = 5
    gruppe = einer(fenster, pyatspi.ROLE_SPIN_BUTTON, "Barrieren", "a spin button").parent
    warte_bis(3000, "the barriers to show 05", lambda: finde(gruppe, pyatspi.ROLE_LABEL, "05"))
    ok("barriers 5 set over the bus: the window shows 05")


main()
