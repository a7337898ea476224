#include "highscores/bestenliste_datei.h"
#include "platform/fehler.h"

#include "dateihilfen.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>

#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace quaderfall;
using quaderfall::test::lesen;
using quaderfall::test::schreiben;
using quaderfall::test::zufallsBytes;

namespace {

bool alsRoot() {
    return ::geteuid() == 0;
}

// The text of the error that `tun` throws, or an empty string.
template <typename F> QString fehlerText(F tun) {
    try {
        tun();
    } catch (const Fehler& f) {
        return f.text();
    }
    return {};
}

} // namespace

class TestBestenlisteDatei : public QObject {
    Q_OBJECT

private slots:
    void keineDatei_data();
    void keineDatei();
    void dateiGroessen_data();
    void dateiGroessen();
    void nichtZuOeffnen_data();
    void nichtZuOeffnen();
    void speichernErsetzt_data();
    void speichernErsetzt();
    void speichernInVerzeichnis();
    void fehlschlagBewahrtAlteDatei_data();
    void fehlschlagBewahrtAlteDatei();
    void schreibgeschuetzterOrdner();
};

void TestBestenlisteDatei::keineDatei_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("fehlt") << "fehlt";
    QTest::newRow("Verzeichnis") << "Verzeichnis";
    QTest::newRow("Link ins Leere") << "Link ins Leere";
}

void TestBestenlisteDatei::keineDatei() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    if (art == "Verzeichnis")
        QVERIFY(QDir(ordner.path()).mkdir("Top5.dat"));
    else if (art == "Link ins Leere")
        QVERIFY(QFile::link(ordner.filePath("gibt-es-nicht"), pfad));

    const Bestenliste liste = BestenlisteLaden(pfad);
    QCOMPARE(liste, Bestenliste::standard());
    QCOMPARE(liste.zeilen(16), QStringList(5, QStringLiteral("000000 Kaffee  ")));
}

void TestBestenlisteDatei::dateiGroessen_data() {
    QTest::addColumn<int>("groesse");
    for (const int groesse : {0, 1, 1759, 1760, 1761, 4096})
        QTest::addRow("%d Bytes", groesse) << groesse;
}

void TestBestenlisteDatei::dateiGroessen() {
    QFETCH(int, groesse);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QByteArray inhalt = zufallsBytes(groesse, static_cast<quint32>(groesse) + 1);
    schreiben(ordner.filePath("Top5.dat"), inhalt);

    const Bestenliste liste = BestenlisteLaden(ordner.filePath("Top5.dat"));
    const QByteArray erwartet = (inhalt + QByteArray(Bestenliste::Groesse, '\0')).left(1760);
    QCOMPARE(liste.bytes(), erwartet);

    // Tables wholly beyond the end of the file are empty, not the defaults.
    for (std::uint32_t breite = 4; breite <= 25; ++breite) {
        if (static_cast<int>(breite - 4) * 80 >= groesse)
            QCOMPARE(liste.zeilen(breite), QStringList(5, QStringLiteral("000000         ")));
    }

    BestenlisteSpeichern(liste, ordner.filePath("Top5.dat"));
    QCOMPARE(lesen(ordner.filePath("Top5.dat")), erwartet);
}

void TestBestenlisteDatei::nichtZuOeffnen_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Socket") << "Socket";
    QTest::newRow("Pipe") << "Pipe";
    QTest::newRow("ohne Leserecht") << "ohne Leserecht";
}

void TestBestenlisteDatei::nichtZuOeffnen() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");

    std::optional<test::SocketDatei> socket;
    if (art == "Socket") {
        socket.emplace(pfad);
        QVERIFY(socket->gebunden());
    } else if (art == "Pipe") {
        // Opening a pipe with no writer would wait for one for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    } else {
        if (alsRoot())
            QSKIP("root reads every file");
        schreiben(pfad, "x");
        QVERIFY(QFile::setPermissions(pfad, QFile::WriteOwner));
    }

    QCOMPARE(fehlerText([&] { BestenlisteLaden(pfad); }),
             QStringLiteral("Datei Top5.dat kann nicht geöffnet werden"));
}

void TestBestenlisteDatei::speichernErsetzt_data() {
    QTest::addColumn<int>("alteGroesse"); // -1: no file yet
    QTest::newRow("neu") << -1;
    QTest::newRow("kuerzere Datei") << 10;
    QTest::newRow("laengere Datei") << 3000;
}

void TestBestenlisteDatei::speichernErsetzt() {
    QFETCH(int, alteGroesse);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    if (alteGroesse >= 0)
        schreiben(pfad, QByteArray(alteGroesse, 'x'));

    Bestenliste liste = Bestenliste::standard();
    QCOMPARE(liste.eintragen(16, 1234, QStringLiteral("Bo")), 0);
    BestenlisteSpeichern(liste, pfad);

    QCOMPARE(lesen(pfad), liste.bytes());
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"Top5.dat"});
    QCOMPARE(BestenlisteLaden(pfad), liste);
}

void TestBestenlisteDatei::speichernInVerzeichnis() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(QDir(ordner.path()).mkdir("Top5.dat"));

    QCOMPARE(fehlerText([&] {
                 BestenlisteSpeichern(Bestenliste::standard(), ordner.filePath("Top5.dat"));
             }),
             QStringLiteral("Datei Top5.dat kann nicht erstellt werden"));
    QVERIFY(QFileInfo(ordner.filePath("Top5.dat")).isDir());
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"Top5.dat"});
}

void TestBestenlisteDatei::fehlschlagBewahrtAlteDatei_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("kein Platz fuer den Namen daneben") << "langer Name";
    QTest::newRow("Schreiben scheitert") << "Groessengrenze";
}

// A save that fails keeps the old file whole and is reported.
void TestBestenlisteDatei::fehlschlagBewahrtAlteDatei() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    // A name that just fits, so that no temporary name beside it can.
    const QString name = art == "langer Name" ? QString(250, 'T') + ".dat" : "Top5.dat";
    const QString pfad = ordner.filePath(name);
    const QByteArray alt = zufallsBytes(1760, 99);
    schreiben(pfad, alt);
    Bestenliste neu = Bestenliste::standard();
    QVERIFY(neu.eintragen(9, 77, QStringLiteral("Neu")) >= 0);

    rlimit grenzeVorher{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &grenzeVorher), 0);
    const auto wiederherstellen = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    if (art == "Groessengrenze") {
        // Files may grow to 100 bytes only; a longer write fails with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = grenzeVorher;
        grenze.rlim_cur = 100;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    }
    const QString text = fehlerText([&] { BestenlisteSpeichern(neu, pfad); });
    ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);

    QCOMPARE(text, QStringLiteral("Datei %1 kann nicht erstellt werden").arg(name));
    QCOMPARE(lesen(pfad), alt);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{name});
}

// A folder that lets only Top5.dat itself be written has no room for a file beside it: the
// file is written in place, as the game always could.
void TestBestenlisteDatei::schreibgeschuetzterOrdner() {
    if (alsRoot())
        QSKIP("root writes into every directory");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    schreiben(pfad, zufallsBytes(1760, 99));
    const auto wiederherstellen = qScopeGuard([&] {
        QFile::setPermissions(ordner.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
    Bestenliste neu = Bestenliste::standard();
    QVERIFY(neu.eintragen(9, 77, QStringLiteral("Neu")) >= 0);
    BestenlisteSpeichern(neu, pfad);
    QCOMPARE(lesen(pfad), neu.bytes());
}

QTEST_GUILESS_MAIN(TestBestenlisteDatei)
#include "tst_bestenliste_datei.moc"
