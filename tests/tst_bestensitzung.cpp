// The session of a run's highscores without a window: what it saves, shows and tells.

#include "highscores/bestensitzung.h"
#include "highscores/bestentexte.h"

#include "bestenschreiber.h"
#include "dateihilfen.h"

#include <QDir>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <csignal>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace quaderfall;
using quaderfall::test::bestenlisteSpeichern;
using quaderfall::test::eintraege;
using quaderfall::test::FremdeSperre;
using quaderfall::test::lesen;
using quaderfall::test::listeIn;
using quaderfall::test::schreiben;

namespace {

// What a session asked the window to show.
class Mitschrift {
public:
    explicit Mitschrift(BestenSitzung& sitzung) {
        QObject::connect(&sitzung, &BestenSitzung::anzeigen, &m_kontext,
                         [this](const BestenAnzeige& a) { m_alle.push_back(a); });
    }
    BestenAnzeige letzte() const { return m_alle.empty() ? BestenAnzeige{} : m_alle.back(); }
    QString meldungen() const {
        QStringList texte;
        for (const BestenAnzeige& a : m_alle)
            if (!a.meldung.isEmpty())
                texte << a.meldung;
        return texte.join(u'|');
    }
    void leeren() { m_alle.clear(); }

private:
    QObject m_kontext;
    std::vector<BestenAnzeige> m_alle;
};

// A session of a file that holds the defaults, loaded as at start-up.
struct MitDatei {
    MitDatei() { bestenlisteSpeichern(Bestenliste::standard(), pfad); }
    bool bereit() { return ordner.isValid() && sitzung.laden().isEmpty(); }

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("Top5.dat");
    BestenSitzung sitzung{pfad};
};

// Enters a score and waits for its save, as the window would see it.
void eintragenUndWarten(BestenSitzung& sitzung, std::uint32_t breite, std::uint32_t punkte,
                        const QString& name) {
    sitzung.eintragen(breite, punkte, name);
    sitzung.abwarten();
}

} // namespace

class TestBestenSitzung : public QObject {
    Q_OBJECT

private slots:
    void gleicheErgebnisseZweierSpiele();
    void spieleWaehrendDerSicherung();
    void belegtWirdSpaeterGesichert();
    void beendenTeiltMitWasFehlt();
    void jedeUrsacheEinmal_data();
    void jedeUrsacheEinmal();
    void verlorenWieGespeichert_data();
    void verlorenWieGespeichert();
};

// Two real games with the same name and score are two entries; each is saved once.
void TestBestenSitzung::gleicheErgebnisseZweierSpiele() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    BestenSitzung a(pfad);
    BestenSitzung b(pfad);
    Mitschrift ma(a);
    Mitschrift mb(b);
    QCOMPARE(a.laden(), QString());
    QCOMPARE(b.laden(), QString());
    eintragenUndWarten(a, 16, 50, QStringLiteral("Bo"));
    BestenAnzeige anzeige = ma.letzte();
    QVERIFY(anzeige.neuZeigen);
    QCOMPARE(anzeige.platz, 0);
    QVERIFY(anzeige.meldung.isEmpty());
    QCOMPARE(a.offen(), 0u);
    // The other game knows nothing of the first: the file gets both, the second below.
    eintragenUndWarten(b, 16, 50, QStringLiteral("Bo"));
    anzeige = mb.letzte();
    QCOMPARE(anzeige.breite, 16u);
    QCOMPARE(anzeige.platz, 1);
    eintragenUndWarten(a, 16, 50, QStringLiteral("Bo"));
    QCOMPARE(ma.letzte().platz, 2);
    a.sicherungsFrist = b.sicherungsFrist = std::chrono::milliseconds(0);
    a.beenden();
    b.beenden();
    QCOMPARE(ma.meldungen(), QString());
    QCOMPARE(mb.meldungen(), QString());
    QCOMPARE(eintraege(listeIn(pfad), 16, 50, QStringLiteral("Bo")), 3);
    QCOMPARE(listeIn(pfad), a.liste());
}

// Games that end while the last score is still being saved: each score is shown at once, the
// saves follow one another, and the file gets every score once.
void TestBestenSitzung::spieleWaehrendDerSicherung() {
    MitDatei d;
    QVERIFY(d.bereit());
    Mitschrift m(d.sitzung);
    const std::array spiele = {Neueintrag{16, 30, QStringLiteral("Bo")},
                               Neueintrag{16, 50, QStringLiteral("Rav")},
                               Neueintrag{9, 40, QStringLiteral("Udi")}};
    for (const Neueintrag& e : spiele) {
        d.sitzung.eintragen(e.breite, e.punkte, e.name);
        QCOMPARE(m.letzte().breite, e.breite);
        QCOMPARE(d.sitzung.liste().name(e.breite, m.letzte().platz), e.name);
    }
    d.sitzung.abwarten();
    QCOMPARE(d.sitzung.offen(), 0u);
    QCOMPARE(m.meldungen(), QString());
    for (const Neueintrag& e : spiele)
        QCOMPARE(eintraege(listeIn(d.pfad), e.breite, e.punkte, e.name), 1);
    QCOMPARE(listeIn(d.pfad), d.sitzung.liste());
    QCOMPARE(m.letzte().breite, 9u);
    QCOMPARE(m.letzte().platz, 0);
}

// A game that holds the lock makes the save wait, without blocking: the retry saves the score
// once.
void TestBestenSitzung::belegtWirdSpaeterGesichert() {
    MitDatei d;
    QVERIFY(d.bereit());
    const QString& pfad = d.pfad;
    BestenSitzung& sitzung = d.sitzung;
    FremdeSperre andere(pfad);
    QVERIFY(andere.gesperrt());
    Mitschrift m(sitzung);

    eintragenUndWarten(sitzung, 16, 60, QStringLiteral("Rav"));
    QVERIFY(m.letzte().meldung.isEmpty());
    QCOMPARE(m.letzte().platz, 0);
    QVERIFY(sitzung.wartet());
    QCOMPARE(sitzung.offen(), 1u);
    QCOMPARE(lesen(pfad), Bestenliste::standard().bytes());
    // However long it lasts: a delay, no failure, nothing to tell until the exit.
    for (int versuch = 0; versuch < 100; ++versuch) {
        sitzung.erneutVersuchen();
        sitzung.abwarten();
        QVERIFY(sitzung.wartet());
    }
    QCOMPARE(m.meldungen(), QString());
    QCOMPARE(sitzung.offen(), 1u);

    // Released: the session's own retry saves it, once, and no more is due.
    andere.freigeben();
    QTRY_COMPARE(sitzung.offen(), 0u);
    QVERIFY(!sitzung.wartet());
    QCOMPARE(m.meldungen(), QString());
    QCOMPARE(eintraege(listeIn(pfad), 16, 60, QStringLiteral("Rav")), 1);
    // Nothing is due any more; the exit writes the same table again.
    sitzung.erneutVersuchen();
    QVERIFY(!sitzung.wartet());
    sitzung.sicherungsFrist = std::chrono::milliseconds(0);
    sitzung.beenden();
    QCOMPARE(m.meldungen(), QString());
    QCOMPARE(eintraege(listeIn(pfad), 16, 60, QStringLiteral("Rav")), 1);
}

// The exit waits for a held lock only as long as it is given, then says which scores are lost.
void TestBestenSitzung::beendenTeiltMitWasFehlt() {
    MitDatei d;
    QVERIFY(d.bereit());
    const QString& pfad = d.pfad;
    BestenSitzung& sitzung = d.sitzung;
    FremdeSperre andere(pfad);
    QVERIFY(andere.gesperrt());
    Mitschrift m(sitzung);
    sitzung.eintragen(16, 60, QStringLiteral("Rav"));
    sitzung.eintragen(9, 7, QStringLiteral("Udi"));
    sitzung.sicherungsFrist = std::chrono::milliseconds(0);
    sitzung.beenden();
    QCOMPARE(m.meldungen(),
             QStringLiteral("Datei Top5.dat wird gerade von einem anderen Spiel gesichert.\n"
                            "Nicht gesichert: Rav mit 60 Punkten in Breite 16, Udi mit 7 Punkten "
                            "in Breite 9"));
    QVERIFY(!sitzung.wartet());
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
    Mitschrift m(sitzung);
    const auto gemeldet = [&](const std::function<void()>& schritt) {
        m.leeren();
        schritt();
        sitzung.abwarten();
        return m.meldungen();
    };
    const auto spiel = [&](std::uint32_t punkte, const char* name) {
        return gemeldet([&] { sitzung.eintragen(16, punkte, QString::fromLatin1(name)); });
    };
    versperren(true);
    QCOMPARE(spiel(10, "A"), meldung);
    QCOMPARE(spiel(20, "B"), QString());
    QCOMPARE(sitzung.offen(), 2u);
    versperren(false);
    QCOMPARE(spiel(30, "C"), QString());
    QCOMPARE(sitzung.offen(), 0u);
    for (const auto& [punkte, name] : {std::pair{10u, "A"}, {20u, "B"}, {30u, "C"}})
        QCOMPARE(eintraege(listeIn(pfad), 16, punkte, QString::fromLatin1(name)), 1);
    versperren(true);
    QCOMPARE(spiel(40, "D"), meldung);
    // The exit always tells.
    sitzung.sicherungsFrist = std::chrono::milliseconds(0);
    QVERIFY(gemeldet([&] { sitzung.beenden(); }).startsWith(meldung));
}

void TestBestenSitzung::verlorenWieGespeichert_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("passt") << "Rav-Udi"
                           << "Rav-Udi";
    QTest::newRow("acht Zeichen") << "Zwölfer!"
                                  << "Zwölfer!";
    QTest::newRow("zu lang") << QString(32767, u'x') << QString(8, u'x') + QChar(0x2026);
    QTest::newRow("ohne Byte") << QString::fromUtf8("Ωmega") << "?mega";
    QTest::newRow("zerlegter Umlaut") << QString::fromUtf8("Mu\u0308ller123") << "Müller12…";
}

// The box names a lost score as the file would have kept it, not a name of any length.
void TestBestenSitzung::verlorenWieGespeichert() {
    QFETCH(QString, name);
    QFETCH(QString, gezeigt);
    QCOMPARE(gespeicherterName(name).remove(QChar(0x2026)), [&] {
        Bestenliste liste;
        liste.eintragen(16, 1, name);
        return liste.name(16, 0);
    }());
    const std::array verloren = {Neueintrag{16, 60, name}};
    QCOMPARE(verlustText(Speicherfehler::Belegt, QStringLiteral("Top5.dat"), verloren),
             QStringLiteral("Datei Top5.dat wird gerade von einem anderen Spiel gesichert.\n"
                            "Nicht gesichert: %1 mit 60 Punkten in Breite 16")
                 .arg(gezeigt));
}

QTEST_GUILESS_MAIN(TestBestenSitzung)
#include "tst_bestensitzung.moc"
