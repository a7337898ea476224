// Breaks a game's save at every system call it makes, with strace's fault injection: each call
// in turn fails with EIO, ENOSPC or EINTR, or the game is killed at it. Whatever happens, the file
// holds the old or the new table byte for byte, never a torn one; a failed save is made good by the
// exit's save, with the score entered once; and no file but the table is left behind.

#include "highscores/bestenliste_datei.h"

#include "dateihilfen.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>
#include <unistd.h>

using namespace quaderfall;
using quaderfall::test::lesen;
using quaderfall::test::schreiben;

namespace {

// Every call a save may make on files; the ones it does not make are not counted.
const QString Aufrufe = QStringLiteral(
    "openat,pread64,pwrite64,fsync,fdatasync,ftruncate,rename,renameat,renameat2,linkat,link,"
    "close,flock,fcntl,newfstatat,unlink,unlinkat,readlink,fchown,fchmod");

struct Lauf {
    int status = -1;
    bool getoetet = false;
    QString ausgabe;
};

Lauf ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // LeakSanitizer ends a program that runs under ptrace, as the driver does under strace.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    const QString asan = umgebung.value(QStringLiteral("ASAN_OPTIONS"));
    umgebung.insert(QStringLiteral("ASAN_OPTIONS"),
                    (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    p.waitForFinished(30000);
    Lauf l;
    l.ausgabe = QString::fromLocal8Bit(p.readAll());
    l.getoetet = p.exitStatus() == QProcess::CrashExit;
    l.status = p.exitCode();
    return l;
}

QStringList inhalt(const QString& ordner) {
    return QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// How often each call comes before the game's save and how often in it.
struct Zaehlung {
    std::map<QString, int> vorher;
    std::map<QString, int> darin;
};

Zaehlung zaehlen(const QString& protokoll) {
    Zaehlung z;
    static const QRegularExpression zeile(QStringLiteral(R"(^\d+\s+(\w+)\((.*))"));
    QFile datei(protokoll);
    if (!datei.open(QIODevice::ReadOnly))
        return z;
    int abschnitt = 0;
    for (const QByteArray& roh : datei.readAll().split('\n')) {
        const auto m = zeile.match(QString::fromLocal8Bit(roh));
        if (!m.hasMatch())
            continue;
        const QString aufruf = m.captured(1);
        if (aufruf == u"access") {
            if (m.captured(2).contains(u"/@bestentreiber-anfang"))
                abschnitt = 1;
            else if (m.captured(2).contains(u"/@bestentreiber-ende"))
                abschnitt = 2;
            continue;
        }
        if (abschnitt == 0)
            ++z.vorher[aufruf];
        else if (abschnitt == 1)
            ++z.darin[aufruf];
    }
    return z;
}

} // namespace

class TestFehlerinjektion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void jederAufruf_data();
    void jederAufruf();
    void langsamerDatentraeger_data();
    void langsamerDatentraeger();

private:
    QString m_strace;
};

void TestFehlerinjektion::initTestCase() {
    m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (m_strace.isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    const Lauf probe = ausfuehren(m_strace, {"-qq", "-o", "/dev/null", "true"});
    if (probe.status != 0)
        QSKIP(qPrintable("strace cannot trace here: " + probe.ausgabe));
}

void TestFehlerinjektion::jederAufruf_data() {
    QTest::addColumn<QString>("art");    // eigen: replaced by rename; hart: written in place
    QTest::addColumn<QString>("fehler"); // EIO, ENOSPC, EINTR or SIGKILL
    for (const char* art : {"eigen", "hart", "neu"})
        for (const char* fehler : {"EIO", "ENOSPC", "EINTR", "SIGKILL"})
            QTest::addRow("%s %s", art, fehler) << QString(art) << QString(fehler);
    // A file system without unnamed files: the save goes by a named one, and leaves none.
    for (const char* art : {"eigen", "neu"})
        QTest::addRow("%s ohne O_TMPFILE", art) << QString(art) << QString("EOPNOTSUPP");
}

void TestFehlerinjektion::jederAufruf() {
    QFETCH(QString, art);
    QFETCH(QString, fehler);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("spiel/Top5.dat");
    const QString zweitname = ordner.filePath("anderswo/Top5.dat");
    Bestenliste alteListe = Bestenliste::standard();
    alteListe.eintragen(16, 500, QStringLiteral("Alt"));
    alteListe.eintragen(16, 900000, QStringLiteral("Oben"));
    const QByteArray alt = art == "neu" ? QByteArray() : alteListe.bytes();
    const std::array neuerEintrag = {Neueintrag{16, 777777, QStringLiteral("Treiber")}};
    const QByteArray neu =
        nachtragen(art == "neu" ? Bestenliste::standard() : alteListe, neuerEintrag).liste.bytes();
    QVERIFY(neu != alt);

    const auto vorbereiten = [&] {
        QDir(ordner.path()).removeRecursively();
        QVERIFY(QDir().mkpath(ordner.filePath("spiel")));
        QVERIFY(QDir().mkpath(ordner.filePath("anderswo")));
        if (art != "neu")
            schreiben(pfad, alt);
        if (art == "hart")
            QCOMPARE(::link(QFile::encodeName(pfad).constData(),
                            QFile::encodeName(zweitname).constData()),
                     0);
    };
    vorbereiten();

    const QString protokoll = ordner.filePath("strace.log");
    const Lauf zaehllauf = ausfuehren(m_strace, {"-f", "-qq", "-o", protokoll, "-e",
                                                 "trace=access," + Aufrufe, BESTENTREIBER, pfad});
    QVERIFY2(zaehllauf.status == 0, qPrintable(zaehllauf.ausgabe));
    QCOMPARE(lesen(pfad), neu);
    const Zaehlung zaehlung = zaehlen(protokoll);
    QVERIFY(zaehlung.darin.count("pwrite64") > 0);

    int versuche = 0;
    int ohneMeldung = 0; // game saves that went through despite the fault
    for (const auto& [aufruf, anzahl] : zaehlung.darin) {
        if (fehler == "EOPNOTSUPP" && aufruf != "openat")
            continue;
        const int davor = zaehlung.vorher.count(aufruf) ? zaehlung.vorher.at(aufruf) : 0;
        for (int n = davor + 1; n <= davor + anzahl; ++n) {
            vorbereiten();
            const QString stelle =
                QStringLiteral("%1 #%2 (%3)").arg(aufruf).arg(n - davor).arg(fehler);
            const QString wirkung =
                fehler == "SIGKILL" ? "signal=SIGKILL" : QStringLiteral("error=%1").arg(fehler);
            const Lauf lauf = ausfuehren(
                m_strace, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + aufruf, "-e",
                           QStringLiteral("inject=%1:%2:when=%3").arg(aufruf, wirkung).arg(n),
                           BESTENTREIBER, pfad});
            ++versuche;
            ohneMeldung += lauf.ausgabe.contains(u"spiel: \n");
            const QByteArray danach = lesen(pfad);
            if (fehler == "SIGKILL") {
                QVERIFY2(lauf.getoetet || lauf.status == 128 + 9 || lauf.status == 9,
                         qPrintable(stelle + " not killed: " + lauf.ausgabe));
                const bool alterStand = art == "neu" ? !QFile::exists(pfad) : danach == alt;
                QVERIFY2(alterStand || danach == neu, qPrintable(stelle + ": torn table"));
                // The next game's exit keeps what is there and clears up.
                const Lauf naechster = ausfuehren(BESTENTREIBER, {pfad, "leer"});
                QVERIFY2(naechster.status == 0, qPrintable(stelle + ": " + naechster.ausgabe));
                if (!alterStand)
                    QCOMPARE(lesen(pfad), neu);
            } else {
                // The exit's save makes good what the game's save could not do, once.
                QVERIFY2(lauf.status == 0, qPrintable(stelle + ": exit failed: " + lauf.ausgabe));
                QVERIFY2(danach == neu, qPrintable(stelle + ": not the new table"));
            }
            QVERIFY2(inhalt(ordner.filePath("spiel")) == QStringList{"Top5.dat"},
                     qPrintable(stelle + ": left " + inhalt(ordner.filePath("spiel")).join(' ')));
            if (art == "hart")
                QCOMPARE(lesen(zweitname), lesen(pfad));
        }
    }
    // Refused unnamed files are no failure: the named way saves at once.
    if (fehler == "EOPNOTSUPP")
        QCOMPARE(ohneMeldung, 1);
    qInfo("%d faults injected into %zu kinds of call", versuche, zaehlung.darin.size());
}

void TestFehlerinjektion::langsamerDatentraeger_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Klick während der Sicherung") << "klick";
    QTest::newRow("neues Spiel, während ein anderes sperrt") << "sperre";
}

// Each sync takes 300 ms, as on a busy disk or a home folder on the network: the window still
// answers a click at once, the piece of a new game falls on time, and the score lands.
void TestFehlerinjektion::langsamerDatentraeger() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    if (art == "sperre")
        schreiben(pfad, Bestenliste::standard().bytes());
    // Only the syncs stop in the tracer; every other call runs at full speed.
    const Lauf lauf = ausfuehren(m_strace, {"-f", "-qq", "--seccomp-bpf", "-o", "/dev/null", "-e",
                                            "trace=fdatasync,fsync", "-e",
                                            "inject=fdatasync,fsync:delay_enter=300000",
                                            SICHERUNGSTREIBER, pfad, art});
    QVERIFY2(lauf.status == 0, qPrintable(lauf.ausgabe));
    for (const QString& zeile : lauf.ausgabe.split(u'\n'))
        if (zeile.startsWith(u"sicherung_ms="))
            qInfo("%s", qPrintable(zeile));
    const auto wert = [&lauf](const char* name) {
        const QRegularExpression muster(QStringLiteral("\\b%1=(-?\\d+)").arg(name));
        const auto m = muster.match(lauf.ausgabe);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    // Two syncs at least: the save was slow, and the window was not.
    QVERIFY2(wert("sicherung_ms") >= 600, qPrintable(lauf.ausgabe));
    QVERIFY2(wert("schleife_ms") < 50, qPrintable(lauf.ausgabe));
    if (art == "klick") {
        QVERIFY2(wert("waehrend") == 1, qPrintable(lauf.ausgabe));
        QVERIFY2(wert("klick_ms") >= 0 && wert("klick_ms") < 50, qPrintable(lauf.ausgabe));
    } else {
        QVERIFY2(wert("fallschritte") >= 3, qPrintable(lauf.ausgabe));
        QVERIFY2(wert("fall_ms") < 50, qPrintable(lauf.ausgabe));
    }
    const Bestenliste liste = Bestenliste::ausBytes(lesen(pfad));
    QCOMPARE(liste.punktzahl(16, 0), 1u);
    QCOMPARE(liste.name(16, 0), QStringLiteral("Rav-Udi"));
    QCOMPARE(inhalt(ordner.path()), QStringList{"Top5.dat"});
}

QTEST_GUILESS_MAIN(TestFehlerinjektion)
#include "tst_fehlerinjektion.moc"
