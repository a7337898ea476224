/*
 * Builds the German messages about loading and saving the highscore file. speicherfehlerText turns
 * an error into one sentence, and verlustText extends it with the scores that were not saved,
 * passing each name through gespeicherterName so that the player reads it as the table keeps it.
 * No state is held between calls.
 */
#include "bestentexte.h"

#include "highscores/zeichensatz.h"

#include <QFileInfo>
#include <QStringList>

namespace quaderfall {

namespace {

QString dateiname(const QString& pfad) {
    return QFileInfo(pfad).fileName();
}

} // namespace

QString ladefehlerText(const QString& pfad) {
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dateiname(pfad));
}

QString speicherfehlerText(Speicherfehler fehler, const QString& pfad) {
    const QString datei = dateiname(pfad);
    const auto nichtGesichert = [&datei](const char* grund) {
        // arg with two strings fills both places in one pass, so a file name that contains %2 is
        // not taken for the place of the reason.
        return QStringLiteral("Datei %1 kann nicht gesichert werden: %2")
            .arg(datei, QString::fromUtf8(grund));
    };
    switch (fehler) {
    case Speicherfehler::Keiner:
        return {};
    case Speicherfehler::Belegt:
        return QStringLiteral("Datei %1 wird gerade von einem anderen Spiel gesichert").arg(datei);
    case Speicherfehler::Voll:
        return nichtGesichert("der Datenträger ist voll");
    case Speicherfehler::KeinRecht:
        return nichtGesichert("dir fehlt das Recht, sie zu schreiben");
    case Speicherfehler::Schreibgeschuetzt:
        return nichtGesichert("der Datenträger ist schreibgeschützt");
    case Speicherfehler::EinAusgabe:
        return nichtGesichert("der Datenträger meldet einen Fehler");
    case Speicherfehler::Unlesbar:
        return QStringLiteral("Datei %1 kann nicht gelesen werden und bleibt darum unverändert")
            .arg(datei);
    case Speicherfehler::NichtErstellt:
        break;
    }
    // Reached by NichtErstellt and by a value outside the list, so that every path returns a text.
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(datei);
}

QString verlustText(Speicherfehler fehler, const QString& pfad, std::span<const Neueintrag> neue) {
    QString text = speicherfehlerText(fehler, pfad);
    // The classic text stands alone; the others say which scores are lost.
    if (fehler == Speicherfehler::NichtErstellt || neue.empty())
        return text;
    QStringList verloren;
    // A score of 1 reads "mit 1 Punkt"; every other number, 0 included, takes "Punkten".
    for (const Neueintrag& e : neue)
        verloren << QStringLiteral("%1 mit %2 %3 in Breite %4")
                        .arg(gespeicherterName(e.name))
                        .arg(e.punkte)
                        .arg(e.punkte == 1 ? u"Punkt" : u"Punkten")
                        .arg(e.breite);
    // The first sentence comes without a full stop, so it is closed here before the list starts on
    // a new line.
    return text + QStringLiteral(".\nNicht gesichert: ") + verloren.join(u", ");
}

QString gespeicherterName(const QString& name) {
    // Entered into a table of its own, it comes back exactly as the file keeps it.
    Bestenliste probe;
    probe.eintragen(Bestenliste::KleinsteBreite, 1, name);
    const QString gespeichert = probe.name(Bestenliste::KleinsteBreite, 0);
    // One byte per character: more bytes than the file keeps means the name was cut.
    const bool gekuerzt = Win1252Kodieren(name.normalized(QString::NormalizationForm_C)).size() >
                          TBestenEintrag::NamenPlatz;
    // The length is that of the composed form: an e with a separate combining accent would count
    // as two characters, but composed it is one byte. The ellipsis is for display and is not part
    // of the stored name.
    return gekuerzt ? gespeichert + QChar(0x2026) : gespeichert;
}

} // namespace quaderfall
