// The command line, read before any window: what each call asks for, and where the
// highscores then live.

#include "app/befehlszeile.h"

#include <QTest>

using namespace quaderfall;

// Checks the parser with a table: one function supplies rows of arguments and expected results,
// and Qt Test runs the other once per row. Each row is parsed afresh, so no state passes between
// rows. The kind of call, the highscore path, an excerpt of the text and the data directory flag
// are compared in turn, and the first mismatch ends that row.
class TestBefehlszeile : public QObject {
    Q_OBJECT

private slots:
    void lesen_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("top5Pfad");
        QTest::addColumn<QString>("textEnthaelt");
        // The kinds go in as int because a value streamed into a row must have exactly its
        // column's type.
        const auto spielen = int(Aufruf::Art::Spielen);
        const auto fehler = int(Aufruf::Art::Fehler);
        QTest::newRow("ohne") << QStringList{} << spielen << "Top5.dat"
                              << "";
        QTest::newRow("--top5") << QStringList{"--top5", "/a/b.dat"} << spielen << "/a/b.dat"
                                << "";
        QTest::newRow("--top5=") << QStringList{"--top5=x.dat"} << spielen << "x.dat"
                                 << "";
        QTest::newRow("--datenordner")
            << QStringList{"--datenordner"} << spielen << "/daten/quaderfall/Top5.dat"
            << "";
        // Qt's own options must pass through, value included: "xcb" is no stray argument here,
        // while the bare "Top5.dat" further down is an error.
        QTest::newRow("Qt-Optionen")
            << QStringList{"-platform", "xcb", "-reverse"} << spielen << "Top5.dat"
            << "";
        QTest::newRow("--help") << QStringList{"--help"} << int(Aufruf::Art::Hilfe) << ""
                                << "--datenordner";
        QTest::newRow("-h") << QStringList{"-h"} << int(Aufruf::Art::Hilfe) << ""
                            << "Aufruf: quaderfall [Optionen]";
        QTest::newRow("--version") << QStringList{"--version"} << int(Aufruf::Art::Version) << ""
                                   << "Quaderfall " QUADERFALL_VERSION "\n";
        QTest::newRow("unbekannt") << QStringList{"--bunt"} << fehler << ""
                                   << "unbekannte Option --bunt";
        QTest::newRow("ohne Datei") << QStringList{"--top5"} << fehler << ""
                                    << "--top5 braucht den Namen einer Datei";
        QTest::newRow("Argument") << QStringList{"Top5.dat"} << fehler << ""
                                  << "unerwartetes Argument";
        QTest::newRow("beides") << QStringList{"--top5", "x", "--datenordner"} << fehler << ""
                                << "schließen einander aus";
    }
    void lesen() {
        QFETCH(QStringList, argumente);
        QFETCH(int, art);
        QFETCH(QString, top5Pfad);
        QFETCH(QString, textEnthaelt);
        // The program name goes first, as in argv. The data directory comes from a callback, so
        // the result doesn't depend on the user's real one.
        const Aufruf aufruf = befehlszeileLesen(QStringList{"quaderfall"} + argumente,
                                                [] { return QStringLiteral("/daten/quaderfall"); });
        QCOMPARE(int(aufruf.art), art);
        QCOMPARE(aufruf.top5Pfad, top5Pfad);
        QVERIFY2(aufruf.text.contains(textEnthaelt), qPrintable(aufruf.text));
        // The option alone is not enough: the row "beides" contains --datenordner but ends as an
        // error, so false is expected there.
        QCOMPARE(aufruf.imDatenordner,
                 argumente.contains("--datenordner") && art == int(Aufruf::Art::Spielen));
    }
};

QTEST_GUILESS_MAIN(TestBefehlszeile)
#include "tst_befehlszeile.moc"
