/*
 * Supplies the German text of the help list, one string per row, which the form adds to its list
 * box once while it builds its controls. The version and the limits for width and barriers come
 * from constants, so those numbers follow the game without an edit here.
 */
#include "hilfetext.h"

#include "game/spiel.h"

namespace quaderfall {

// The rows are wrapped by hand for a list box of fixed width, and one sentence often runs over
// several of them. A longer wording therefore means moving words between rows, and a new row
// changes the count given in the header.
QStringList hilfeText() {
    // The order here is the order on screen, and an empty QString makes a blank row. In the title
    // row the version is joined to its neighbour at compile time, so QUADERFALL_VERSION must be a
    // string literal. The limits are the constants that also bound the form's two selectors.
    return {
        QStringLiteral("     Quaderfall  v" QUADERFALL_VERSION),
        QString(),
        QStringLiteral("Ein Spiel mit fallenden Steinen,"),
        QStringLiteral("gebaut vom Quaderfall-Team."),
        QString(),
        QString(),
        QStringLiteral("Steuerung mit dem Ziffernblock:"),
        QStringLiteral("1 - 1 Feld nach links"),
        QStringLiteral("2 - freier Fall"),
        QStringLiteral("3 - 1 Feld nach rechts"),
        QStringLiteral("4 - Linksdrehung"),
        QStringLiteral("5 - Stein halten"),
        QStringLiteral("6 - Rechtsdrehung"),
        QString(),
        QStringLiteral("Punkte / Highscore:"),
        QStringLiteral("Der Name des Spielers ist vor "),
        QStringLiteral("dem Spiel einzugeben"),
        QStringLiteral("Für jeden Fallschritt gibt es "),
        QStringLiteral("einen Punkt. Für jede gelöschte "),
        QStringLiteral("Reihe zusätzlich die Breite als "),
        QStringLiteral("Punktzahl."),
        QStringLiteral("Der Level und damit die "),
        QStringLiteral("Fallgeschwindigkeit ist "),
        QStringLiteral("zeitabhängig. Es ist deshalb "),
        QStringLiteral("günstig, die Steine schnell "),
        QStringLiteral("fallen zu lassen."),
        QStringLiteral("Wird der Stein gehalten, so "),
        QStringLiteral("läuft die Zeit weiter!"),
        QStringLiteral("Die Breite des Spielfeldes kann "),
        QStringLiteral("zwischen %1 und %2 Feldern ").arg(MinBreite).arg(MaxBreite),
        QStringLiteral("gewählt werden."),
        QStringLiteral("Für jede Breite existiert eine "),
        QStringLiteral("gesonderte Highscoretabelle."),
        QStringLiteral("Die Anzahl der Barrieren ist "),
        QStringLiteral("zwischen 0 und %1 wählbar.").arg(MaxBarrieren),
        QStringLiteral("Für gelöschte Barrierenreihen "),
        QStringLiteral("gibt es weitere Extrapunkte."),
        QString(),
        QStringLiteral("Die Bilder der Steine zeigen"),
        QStringLiteral("Dinge rund um Tee und Kaffee."),
        QString(),
        QStringLiteral("Fragen und Hinweise gern an"),
        QStringLiteral("das Quaderfall-Team."),
        QString(),
        QStringLiteral("Das Spiel ist freie Software"),
        QStringLiteral("unter der MIT-Lizenz: Kopieren,"),
        QStringLiteral("Ändern, Weitergeben erlaubt."),
    };
}

} // namespace quaderfall
