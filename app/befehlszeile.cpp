/*
 * Turns the program's arguments into an Aufruf: a highscore path to play with, or a text for the
 * caller to print. The parser first learns the game's options and Qt's own, then the checks run in
 * a fixed order and the first that applies returns. So --help wins over --version and over stray
 * arguments, but an unknown option wins over --help. Nothing is printed here and the process is
 * not ended here.
 */
#include "befehlszeile.h"

#include "highscores/bestenliste_datei.h"

#include <QCommandLineParser>
#include <QDir>

namespace quaderfall {

Aufruf befehlszeileLesen(const QStringList& argumente,
                         const std::function<QString()>& datenordner) {
    Aufruf aufruf;
    // The usual start has nothing to read: it spends nothing on reading.
    if (argumente.size() <= 1) {
        // A bare file name, so it is resolved against the working folder.
        aufruf.top5Pfad = Top5Datei;
        return aufruf;
    }
    QCommandLineParser parser;
    // Qt's own options have one dash and whole words: -platform xcb, -display :1.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Zeigt diese Hilfe an."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Versionsnummer an."));
    const QCommandLineOption top5(
        QStringLiteral("top5"),
        QStringLiteral("Führt die Bestenliste in <datei> statt in Top5.dat im Arbeitsordner."),
        QStringLiteral("datei"));
    const QCommandLineOption ordner(
        QStringLiteral("datenordner"),
        QStringLiteral("Führt die Bestenliste im Datenordner des Spielers, "
                       "~/.local/share/quaderfall/Top5.dat (so startet das Spiel aus dem "
                       "Anwendungsmenü)."));
    parser.addOptions({hilfe, version, top5, ordner});
    parser.setApplicationDescription(
        QStringLiteral("Quaderfall, ein Spiel mit fallenden Steinen.\n"
                       "Ohne Optionen führt es die Bestenliste in Top5.dat im Arbeitsordner."));

    // The options that QGuiApplication takes itself, hidden from the help.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "geometry", "title",
          "icon", "name", "qmljsdebugger"}) {
        // The value name makes the option take the next argument. Without it the "xcb" of
        // "-platform xcb" would count as a positional argument and be refused below.
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("wert"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // These are plain switches: a word after "-sync" is not their value and stays a positional
    // argument.
    for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    // Fills the shared result and returns a copy, so that each check can end the function in one
    // statement.
    const auto fehler = [&aufruf](const QString& text) {
        aufruf.art = Aufruf::Art::Fehler;
        aufruf.text = QStringLiteral("quaderfall: %1\nMehr mit: quaderfall --help\n").arg(text);
        return aufruf;
    };
    // parse() only reports a failure, whereas process() would print Qt's own message and exit.
    if (!parser.parse(argumente)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // Only the first unknown option is named. The dashes follow the length of its name,
            // not what was typed: "x" gives "-x", while "-foo" is reported as "--foo".
            const QString name = parser.unknownOptionNames().constFirst();
            return fehler(
                QStringLiteral("unbekannte Option %1%2")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // As the last argument --top5 has no value left to take. Other options without their
        // value, such as a final "-display", get Qt's wording.
        if (argumente.constLast() == QStringLiteral("--top5") ||
            argumente.constLast() == QStringLiteral("-top5"))
            return fehler(QStringLiteral("--top5 braucht den Namen einer Datei"));
        return fehler(parser.errorText());
    }
    if (parser.isSet(hilfe)) {
        aufruf.art = Aufruf::Art::Hilfe;
        // Qt words the frame of the help in English; the game speaks German.
        const QString text = parser.helpText();
        // Everything from the first line break on is kept, so the German usage line takes the
        // place of Qt's first line.
        aufruf.text = QStringLiteral("Aufruf: quaderfall [Optionen]") +
                      text.mid(text.indexOf(u'\n'))
                          .replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOptionen:\n"));
        return aufruf;
    }
    if (parser.isSet(version)) {
        aufruf.art = Aufruf::Art::Version;
        aufruf.text = QStringLiteral("Quaderfall %1\n").arg(QStringLiteral(QUADERFALL_VERSION));
        return aufruf;
    }
    if (!parser.positionalArguments().isEmpty())
        return fehler(
            QStringLiteral("unerwartetes Argument „%1“").arg(parser.positionalArguments().first()));
    if (parser.isSet(top5) && parser.isSet(ordner))
        return fehler(QStringLiteral("--top5 und --datenordner schließen einander aus"));
    if (parser.isSet(top5)) {
        aufruf.top5Pfad = parser.value(top5);
        // An empty name, as in "--top5=", passes the parser and has to be caught here.
        if (aufruf.top5Pfad.isEmpty())
            return fehler(QStringLiteral("--top5 braucht den Namen einer Datei"));
    } else if (parser.isSet(ordner)) {
        const QString pfad = datenordner();
        if (pfad.isEmpty())
            return fehler(QStringLiteral("kein Datenordner bekannt (HOME ist nicht gesetzt)"));
        // This only joins folder and file name and creates nothing; the flag below tells the
        // caller to make the folder before playing.
        aufruf.top5Pfad = QDir(pfad).filePath(Top5Datei);
        aufruf.imDatenordner = true;
    } else {
        aufruf.top5Pfad = Top5Datei;
    }
    return aufruf;
}

} // namespace quaderfall
