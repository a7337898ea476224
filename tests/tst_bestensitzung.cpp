// The session of a run's highscores without a window: what it saves, shows and tells.

#include "highscores/bestensitzung.h"

#include "dateihilfen.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace quaderfall;
using quaderfall::test::eintraege;
using quaderfall::test::FremdeSperre;
using quaderfall::test::lesen;
using quaderfall::test::listeIn;
using quaderfall::test::schreiben;

class TestBestenSitzung : public QObject {
    Q_OBJECT

private slots:
    void gleicheErgebnisseZweierSpiele();
    void belegtWirdSpaeterGesichert();
    void beendenTeiltMitWasFehlt();
    void jedeUrsacheEinmal_data();
    void jedeUrsacheEinmal();
};

// Two real games with the same name and score are two entries; each is saved once.
void TestBestenSitzung::gleicheErgebnisseZweierSpiele() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    BestenSitzung a(pfad);
    BestenSitzung b(pfad);
    QCOMPARE(a.laden(), QString());
    QCOMPARE(b.laden(), QString());
    BestenAnzeige anzeige = a.eintragen(16, 50, QStringLiteral("Bo"));
    QVERIFY(anzeige.neuZeigen);
    QCOMPARE(anzeige.platz, 0);
    QVERIFY(anzeige.meldung.isEmpty());
    QCOMPARE(a.offen(), 0u);
    // The other game knows nothing of the first: the file gets both, the second below.
    anzeige = b.eintragen(16, 50, QStringLiteral("Bo"));
    QCOMPARE(anzeige.breite, 16u);
    QCOMPARE(anzeige.platz, 1);
    QCOMPARE(a.eintragen(16, 50, QStringLiteral("Bo")).platz, 2);
    QCOMPARE(a.beenden(std::chrono::milliseconds(0)).meldung, QString());
    QCOMPARE(b.beenden(std::chrono::milliseconds(0)).meldung, QString());
    QCOMPARE(eintraege(listeIn(pfad), 16, 50, QStringLiteral("Bo")), 3);
    QCOMPARE(listeIn(pfad), a.liste());
}

// A game that holds the lock makes the save wait, without blocking: the retry saves the score
// once.
void TestBestenSitzung::belegtWirdSpaeterGesichert() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    BestenSitzung sitzung(pfad);
    QCOMPARE(sitzung.laden(), QString());
    FremdeSperre andere(pfad);
    QVERIFY(andere.gesperrt());

    BestenAnzeige anzeige = sitzung.eintragen(16, 60, QStringLiteral("Rav"));
    QVERIFY(anzeige.spaeter);
    QVERIFY(anzeige.meldung.isEmpty());
    QCOMPARE(anzeige.platz, 0);
    QVERIFY(sitzung.wartet());
    QCOMPARE(sitzung.offen(), 1u);
    QCOMPARE(lesen(pfad), Bestenliste::standard().bytes());
    // However long it lasts: a delay, no failure, nothing to tell until the exit.
    for (int versuch = 0; versuch < 100; ++versuch) {
        anzeige = sitzung.erneutVersuchen();
        QVERIFY(anzeige.spaeter);
        QCOMPARE(anzeige.meldung, QString());
    }
    QCOMPARE(sitzung.offen(), 1u);

    andere.freigeben();
    anzeige = sitzung.erneutVersuchen();
    QVERIFY(!anzeige.spaeter);
    QVERIFY(anzeige.meldung.isEmpty());
    QVERIFY(!sitzung.wartet());
    QCOMPARE(sitzung.offen(), 0u);
    QCOMPARE(eintraege(listeIn(pfad), 16, 60, QStringLiteral("Rav")), 1);
    // Nothing is due any more; the exit writes the same table again.
    QVERIFY(!sitzung.erneutVersuchen().spaeter);
    QCOMPARE(sitzung.beenden(std::chrono::milliseconds(0)).meldung, QString());
    QCOMPARE(eintraege(listeIn(pfad), 16, 60, QStringLiteral("Rav")), 1);
}

// The exit waits for a held lock only as long as it is given, then says which scores are lost.
void TestBestenSitzung::beendenTeiltMitWasFehlt() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    BestenSitzung sitzung(pfad);
    QCOMPARE(sitzung.laden(), QString());
    FremdeSperre andere(pfad);
    QVERIFY(andere.gesperrt());
    sitzung.eintragen(16, 60, QStringLiteral("Rav"));
    sitzung.eintragen(9, 7, QStringLiteral("Udi"));
    const BestenAnzeige anzeige = sitzung.beenden(std::chrono::milliseconds(0));
    QCOMPARE(anzeige.meldung,
             QStringLiteral("Datei Top5.dat wird gerade von einem anderen Spiel gesichert.\n"
                            "Nicht gesichert: Rav mit 60 Punkten in Breite 16, Udi mit 7 Punkten "
                            "in Breite 9"));
    QVERIFY(!anzeige.spaeter);
    QCOMPARE(lesen(pfad), Bestenliste::standard().bytes());
}

void TestBestenSitzung::jedeUrsacheEinmal_data() {
    QTest::addColumn<QString>("hindernis");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("ein Ordner steht da") << "Ordner"
                                         << "Datei Top5.dat kann nicht erstellt werden";
    QTest::newRow("die Datei darf nicht wachsen")
        << "Groessengrenze"
        << "Datei Top5.dat kann nicht gesichert werden: der Datenträger ist voll";
}

// A failed save is told once per cause, and again once a save has succeeded in between; the
// score waits for the next save and goes in once.
void TestBestenSitzung::jedeUrsacheEinmal() {
    QFETCH(QString, hindernis);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    rlimit grenzeVorher{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &grenzeVorher), 0);
    const auto aufraeumen = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    const auto versperren = [&](bool an) {
        if (hindernis == "Ordner") {
            QFile::remove(pfad);
            an ? QDir(ordner.path()).mkdir("Top5.dat") : QDir(ordner.path()).rmdir("Top5.dat");
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = grenzeVorher;
        grenze.rlim_cur = an ? 100 : grenzeVorher.rlim_cur;
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    };
    BestenSitzung sitzung(pfad);
    QCOMPARE(sitzung.laden(), QString());
    versperren(true);
    QCOMPARE(sitzung.eintragen(16, 10, QStringLiteral("A")).meldung, meldung);
    QCOMPARE(sitzung.eintragen(16, 20, QStringLiteral("B")).meldung, QString());
    QCOMPARE(sitzung.offen(), 2u);
    versperren(false);
    QCOMPARE(sitzung.eintragen(16, 30, QStringLiteral("C")).meldung, QString());
    QCOMPARE(sitzung.offen(), 0u);
    for (const auto& [punkte, name] : {std::pair{10u, "A"}, {20u, "B"}, {30u, "C"}})
        QCOMPARE(eintraege(listeIn(pfad), 16, punkte, QString::fromLatin1(name)), 1);
    versperren(true);
    QCOMPARE(sitzung.eintragen(16, 40, QStringLiteral("D")).meldung, meldung);
    // The exit always tells.
    QVERIFY(sitzung.beenden(std::chrono::milliseconds(0)).meldung.startsWith(meldung));
}

QTEST_GUILESS_MAIN(TestBestenSitzung)
#include "tst_bestensitzung.moc"
