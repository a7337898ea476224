# shellcheck shell=bash disable=SC2034,SC2120
# (the variables and optional arguments here serve the scripts that source this file)
# What the tests of the built program know of its window and its files, whatever the display:
# where the controls and the field lie, the field read back from a screenshot, and an entry of
# the highscore file. Sourced by tests/x11/x11lib.sh and tests/wayland/spielen.sh, which give
# `aufnahme`: a screenshot of the window's client area in a new file, named in BILD.

# Client coordinates of the controls at field width 16 (centres of the controls).
START_KNOPF=(59 439)
STOPP_KNOPF=(51 502)
NAMENSFELD=(36 274)
HILFE_KNOPF=(89 272)
BREITE_RUNTER=(58 324)
BREITE_HOCH=(79 324)
BARRIEREN_RUNTER=(58 380)
BARRIEREN_HOCH=(79 380)
# Top-left pixel of field cell (1, 1): the paint box at (120, 17) plus its one-pixel margin.
FELD_X=121
FELD_Y=18
SILBER='rgb(192,192,192)'
FENSTER_BREITE=464
FENSTER_HOEHE=540

# zellen BILD [WIDTH]: the field in BILD as 25 lines of WIDTH characters, "#" for a cell with
# at least one pixel that is not the field's silver, "." for a cell that is silver throughout.
# With DICHTE set the screenshot has that many device pixels per pixel.
zellen() {
    local breite=${2:-16} d=${DICHTE:-1}
    convert "$1" -crop "$((breite * 20 * d))x$((500 * d))+$((FELD_X * d))+$((FELD_Y * d))" +repage \
        -fill white +opaque "$SILBER" -fill black -opaque "$SILBER" \
        -scale "${breite}x25!" -threshold 0 -depth 8 -compress none pgm:- |
        awk -v b="$breite" '
            { for (i = 1; i <= NF; i++) wert[n++] = $i }
            END {
                # The first four values are the header: P2, width, height, maximum.
                for (k = 4; k < n; k++) {
                    zeile = zeile (wert[k] > 0 ? "#" : ".")
                    if ((k - 3) % b == 0) { print zeile; zeile = "" }
                }
            }'
}

# belegt MAP FIRST_ROW LAST_ROW: the number of "#" cells in the rows FIRST..LAST (1-based).
belegt() {
    sed -n "$2,$3p" <<<"$1" | tr -cd '#' | wc -c
}

# feld_ansehen [WIDTH]: sets BILD to a new screenshot and KARTE to its cells.
feld_ansehen() {
    aufnahme
    KARTE=$(zellen "$BILD" "${1:-16}")
}

karte_zeigen() {
    echo "field cells of $(basename "$BILD") (# = not silver):"
    # shellcheck disable=SC2001 # indents every line of the map, which ${//} cannot say as plainly
    sed 's/^/    /' <<<"$KARTE"
}

# eintrag FILE WIDTH PLACE: sets E_PUNKTE, E_LAENGE and E_NAME from that entry of the file.
eintrag() {
    local anfang=$((($2 - 4) * 80 + 16 * $3))
    E_PUNKTE=$(od -An -tu4 --endian=little -j "$anfang" -N4 "$1" | tr -d ' ')
    E_LAENGE=$(od -An -tu1 -j $((anfang + 4)) -N1 "$1" | tr -d ' ')
    E_NAME=$(dd if="$1" bs=1 skip=$((anfang + 5)) count="$E_LAENGE" status=none)
}
