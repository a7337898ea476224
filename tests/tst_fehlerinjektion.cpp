// Breaks a game's save at every system call it makes, with strace's fault injection: each call
// in turn fails with EIO, ENOSPC or EINTR, or the game is killed at it. Whatever happens, the file
// holds the old or the new table byte for byte, never a torn one; a failed save is made good by the
// exit's save, with the score entered once; and no file but the table is left behind. Then the
// faults that need more than one broken call (a save whose end is unknown, a disk that claims
// writes it never made) and the order of the syncs, read from a trace.

#include "highscores/bestenliste_datei.h"
#include "highscores/bestentexte.h"

#include "dateihilfen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <unistd.h>
#include <utility>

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

// One call of the game's save as strace -y shows it.
struct Aufruf {
    QString name;
    QString argumente;
    int fd = -1;   // the first argument, when it is a descriptor
    QString datei; // what that descriptor names
};

// How often each call comes before the game's save and how often in it, and the calls in it.
struct Zaehlung {
    std::map<QString, int> vorher;
    std::map<QString, int> darin;
    std::vector<Aufruf> folge;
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
        if (abschnitt == 0) {
            ++z.vorher[aufruf];
        } else if (abschnitt == 1) {
            ++z.darin[aufruf];
            static const QRegularExpression deskriptor(QStringLiteral(R"(^(\d+)<([^>]*)>)"));
            const auto d = deskriptor.match(m.captured(2));
            z.folge.push_back(
                {aufruf, m.captured(2), d.hasMatch() ? d.captured(1).toInt() : -1, d.captured(2)});
        }
    }
    return z;
}

bool alsRoot() {
    return ::geteuid() == 0;
}

// The folder of one game: Top5.dat in spiel/, the old table in it, and the table that the
// driver's one score makes of it.
class Spielordner {
public:
    // art: eigen, replaced by a rename; hart, a second name elsewhere, so written in place;
    // lang, as hart with bytes beyond the table, which the save cuts off; neu, no file yet.
    // spieler: root, or nobody, a player without root's rights who owns the folder.
    Spielordner(QString art, QString spieler)
        : m_art(std::move(art)), m_spieler(std::move(spieler)) {
        pfad = m_ordner.filePath("spiel/Top5.dat");
        zweitname = m_ordner.filePath("anderswo/Top5.dat");
        Bestenliste alteListe = Bestenliste::standard();
        alteListe.eintragen(16, 500, QStringLiteral("Alt"));
        alteListe.eintragen(16, 900000, QStringLiteral("Oben"));
        if (m_art != "neu")
            alt = alteListe.bytes();
        if (m_art == "lang")
            alt += QByteArray(1240, 'x');
        const std::array neuerEintrag = {Neueintrag{16, 777777, QStringLiteral("Treiber")}};
        const Bestenliste vorher = m_art == "neu" ? Bestenliste::standard() : alteListe;
        neu = nachtragen(vorher, neuerEintrag).liste.bytes();
    }

    bool gueltig() const { return m_ordner.isValid() && neu != alt; }
    QString pfadIm(const QString& name) const { return m_ordner.filePath(name); }
    bool zweiNamen() const { return m_art == "hart" || m_art == "lang"; }

    // Puts the old table back, as before the game.
    void vorbereiten() {
        QDir(m_ordner.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_ordner.filePath("spiel")));
        QVERIFY(QDir().mkpath(m_ordner.filePath("anderswo")));
        if (m_art != "neu")
            schreiben(pfad, alt);
        if (zweiNamen())
            QCOMPARE(::link(QFile::encodeName(pfad).constData(),
                            QFile::encodeName(zweitname).constData()),
                     0);
        if (m_spieler != "nobody")
            return;
        for (const char* name : {"", "spiel", "anderswo", "spiel/Top5.dat"})
            if (const QString p = m_ordner.filePath(name); QFileInfo::exists(p))
                QCOMPARE(::chown(QFile::encodeName(p).constData(), test::Niemand, test::Niemand),
                         0);
    }

    // The driver's command line, for the player.
    QStringList treiber(const QStringList& argumente) const {
        QStringList befehl;
        if (m_spieler == "nobody")
            befehl << "setpriv"
                   << "--reuid=65534"
                   << "--regid=65534"
                   << "--clear-groups";
        return befehl << BESTENTREIBER << pfad << argumente;
    }

    // What the game's folder holds.
    QStringList spielordner() const { return inhalt(m_ordner.filePath("spiel")); }

    QString pfad;
    QString zweitname;
    QByteArray alt;
    QByteArray neu;

private:
    QTemporaryDir m_ordner;
    QString m_art;
    QString m_spieler;
};

// The players a case runs for: root, and nobody for what root's rights would hide.
const std::array Spieler = {"root", "nobody"};

} // namespace

class TestFehlerinjektion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void jederAufruf_data();
    void jederAufruf();
    void ersetztGestoert_data();
    void ersetztGestoert() { gestoert(); }
    void anOrtGestoert_data();
    void anOrtGestoert() { gestoert(); }
    void syncReihenfolge_data();
    void syncReihenfolge();
    void langsamerDatentraeger_data();
    void langsamerDatentraeger();

private:
    void gestoert();
    QStringList eingriffe(const Spielordner& ordner, const QString& liste);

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
    QTest::addColumn<QString>("spieler");
    for (const char* spieler : Spieler) {
        for (const char* art : {"eigen", "hart", "neu"})
            for (const char* fehler : {"EIO", "ENOSPC", "EINTR", "SIGKILL"})
                QTest::addRow("%s %s, %s", art, fehler, spieler) << art << fehler << spieler;
        // A file system without unnamed files: the save goes by a named one, and leaves none.
        for (const char* art : {"eigen", "neu"})
            QTest::addRow("%s ohne O_TMPFILE, %s", art, spieler) << art << "EOPNOTSUPP" << spieler;
    }
}

void TestFehlerinjektion::jederAufruf() {
    QFETCH(QString, art);
    QFETCH(QString, fehler);
    QFETCH(QString, spieler);
    if (spieler == "nobody" && !alsRoot())
        QSKIP("only root plays as nobody");
    Spielordner ordner(art, spieler);
    QVERIFY(ordner.gueltig());
    const QString& pfad = ordner.pfad;
    const QString& zweitname = ordner.zweitname;
    const QByteArray& alt = ordner.alt;
    const QByteArray& neu = ordner.neu;
    ordner.vorbereiten();

    const QString protokoll = ordner.pfadIm("strace.log");
    const Lauf zaehllauf = ausfuehren(
        m_strace, QStringList{"-f", "-qq", "-o", protokoll, "-e", "trace=access," + Aufrufe} +
                      ordner.treiber({}));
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
            ordner.vorbereiten();
            const QString stelle =
                QStringLiteral("%1 #%2 (%3)").arg(aufruf).arg(n - davor).arg(fehler);
            const QString wirkung =
                fehler == "SIGKILL" ? "signal=SIGKILL" : QStringLiteral("error=%1").arg(fehler);
            const Lauf lauf = ausfuehren(
                m_strace,
                QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + aufruf, "-e",
                            QStringLiteral("inject=%1:%2:when=%3").arg(aufruf, wirkung).arg(n)} +
                    ordner.treiber({}));
            ++versuche;
            ohneMeldung += lauf.ausgabe.contains(u"spiel: \n");
            const QByteArray danach = lesen(pfad);
            if (fehler == "SIGKILL") {
                QVERIFY2(lauf.getoetet || lauf.status == 128 + 9 || lauf.status == 9,
                         qPrintable(stelle + " not killed: " + lauf.ausgabe));
                const bool alterStand = art == "neu" ? !QFile::exists(pfad) : danach == alt;
                QVERIFY2(alterStand || danach == neu, qPrintable(stelle + ": torn table"));
                // The next game's exit keeps what is there and clears up.
                const QStringList befehl = ordner.treiber({"leer"});
                const Lauf naechster = ausfuehren(befehl.first(), befehl.mid(1));
                QVERIFY2(naechster.status == 0, qPrintable(stelle + ": " + naechster.ausgabe));
                if (!alterStand)
                    QCOMPARE(lesen(pfad), neu);
            } else {
                // The exit's save makes good what the game's save could not do, once.
                QVERIFY2(lauf.status == 0, qPrintable(stelle + ": exit failed: " + lauf.ausgabe));
                QVERIFY2(danach == neu, qPrintable(stelle + ": not the new table"));
            }
            QVERIFY2(ordner.spielordner() == QStringList{"Top5.dat"},
                     qPrintable(stelle + ": left " + ordner.spielordner().join(' ')));
            if (art == "hart")
                QCOMPARE(lesen(zweitname), lesen(pfad));
        }
    }
    // Refused unnamed files are no failure: the named way saves at once.
    if (fehler == "EOPNOTSUPP")
        QCOMPARE(ohneMeldung, 1);
    qInfo("%d faults injected into %zu kinds of call", versuche, zaehlung.darin.size());
}

namespace {

// A case of faults in one save: what the file holds after the game's save.
struct Stoerung {
    const char* name;
    const char* eingriffe; // "CALL@N:EFFECT ...": see TestFehlerinjektion::eingriffe
    const char* nachDemSpiel;
};

// The columns of a table of faults on one path, and its cases, each for every player.
void gestoerteFaelle(const char* art, std::initializer_list<Stoerung> faelle) {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("spieler");
    QTest::addColumn<QString>("eingriffe");
    QTest::addColumn<QString>("nachDemSpiel");
    for (const char* spieler : Spieler)
        for (const Stoerung& f : faelle)
            QTest::addRow("%s, %s", f.name, spieler)
                << art << spieler << f.eingriffe << f.nachDemSpiel;
}

} // namespace

void TestFehlerinjektion::ersetztGestoert_data() {
    // "einen Teil": the first call claims 1000 bytes it never wrote; the second writes the rest.
    gestoerteFaelle(
        "eigen",
        {
            {"meldet alles geschrieben und schreibt nichts", "pwrite64@1:retval=1760", "alt"},
            {"meldet alles geschrieben und schreibt einen Teil", "pwrite64@1:retval=1000", "alt"},
            {"EIO beim Sync der Daten", "fdatasync@1:error=EIO", "alt"},
            {"EIO beim Sync des Ordners", "fsync@1:error=EIO", "neu"},
        });
}

void TestFehlerinjektion::anOrtGestoert_data() {
    // In the save, pread64 #1 reads the old table, pwrite64 #1 writes the new one and pread64 #2
    // reads it back; after a failure pwrite64 #2 puts the old one back and pread64 #3 checks it.
    // "ungewiss": the new table can be read back no more than the old one can be put back.
    gestoerteFaelle(
        "hart",
        {
            {"meldet alles geschrieben und schreibt nichts", "pwrite64@1:retval=1760", "alt"},
            {"meldet alles geschrieben und schreibt einen Teil", "pwrite64@1:retval=1000", "alt"},
            {"EIO beim Sync der Daten", "fdatasync@1:error=EIO", "neu"},
            {"ungewiss, die neue Tabelle ist drin", "pread64@2:error=EIO pwrite64@2:error=EIO",
             "neu"},
            {"ungewiss, die alte Tabelle ist drin", "pread64@2..3:error=EIO", "alt"},
        });
}

// strace's options that put `liste` ("CALL@N:EFFECT ...", N or N..M
// counting that call in the game's save) into the driver's run. A call
// that an undisturbed save never makes gives none, which fails the
// test: a sync left out is a fault, not a case to skip. Later ones of a
// call may come only after the failure, as the restore's write does.
QStringList TestFehlerinjektion::eingriffe(const Spielordner& ordner, const QString& liste) {
    const QString protokoll = ordner.pfadIm("strace.log");
    const Lauf zaehllauf = ausfuehren(
        m_strace, QStringList{"-f", "-qq", "-o", protokoll, "-e", "trace=access," + Aufrufe} +
                      ordner.treiber({}));
    if (zaehllauf.status != 0)
        return {};
    const Zaehlung zaehlung = zaehlen(protokoll);
    static const QRegularExpression form(QStringLiteral(R"(^(\w+)@(\d+)(?:\.\.(\d+))?:(.+)$)"));
    QStringList optionen{"-f", "-qq", "-o", "/dev/null"};
    QStringList aufrufe;
    for (const QString& eingriff : liste.split(u' ')) {
        const auto m = form.match(eingriff);
        const QString aufruf = m.captured(1);
        const int von = m.captured(2).toInt();
        const int bis = m.captured(3).isEmpty() ? von : m.captured(3).toInt();
        if (!m.hasMatch() || !zaehlung.darin.count(aufruf))
            return {};
        const int davor = zaehlung.vorher.count(aufruf) ? zaehlung.vorher.at(aufruf) : 0;
        optionen << "-e"
                 << QStringLiteral("inject=%1:%2:when=%3..%4")
                        .arg(aufruf, m.captured(4))
                        .arg(davor + von)
                        .arg(davor + bis);
        aufrufe << aufruf;
    }
    return optionen << "-e"
                    << "trace=" + aufrufe.join(u',');
}

// Faults that a single broken call does not show. The game's save
// leaves the old or the new table whole and tells the disk's error; the
// exit's save then holds the score exactly once, and tells nothing,
// since nothing is lost.
void TestFehlerinjektion::gestoert() {
    QFETCH(QString, art);
    QFETCH(QString, spieler);
    QFETCH(QString, eingriffe);
    QFETCH(QString, nachDemSpiel);
    if (spieler == "nobody" && !alsRoot())
        QSKIP("only root plays as nobody");
    Spielordner ordner(art, spieler);
    QVERIFY(ordner.gueltig());
    ordner.vorbereiten();
    const QStringList optionen = this->eingriffe(ordner, eingriffe);
    QVERIFY2(!optionen.isEmpty(), qPrintable("the save does not make the calls " + eingriffe));
    ordner.vorbereiten();
    const Lauf lauf = ausfuehren(m_strace, optionen + ordner.treiber({}));

    const QString gemeldet = speicherfehlerText(Speicherfehler::EinAusgabe, ordner.pfad);
    QVERIFY2(lauf.ausgabe.contains("spiel: " + gemeldet + '\n'), qPrintable(lauf.ausgabe));
    const QByteArray stand = nachDemSpiel == "neu" ? ordner.neu : ordner.alt;
    const QByteArray hash = QCryptographicHash::hash(stand, QCryptographicHash::Sha1).toHex();
    QVERIFY2(lauf.ausgabe.contains("datei: " + hash + '\n'),
             qPrintable("not the " + nachDemSpiel + " table after the game: " + lauf.ausgabe));
    QVERIFY2(lauf.status == 0 && lauf.ausgabe.contains(u"ende: \n"), qPrintable(lauf.ausgabe));
    QCOMPARE(lesen(ordner.pfad), ordner.neu);
    if (ordner.zweiNamen())
        QCOMPARE(lesen(ordner.zweitname), ordner.neu);
    QCOMPARE(ordner.spielordner(), QStringList{"Top5.dat"});
}

void TestFehlerinjektion::syncReihenfolge_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("spieler");
    for (const char* spieler : Spieler) {
        QTest::addRow("ersetzt, %s", spieler) << "eigen" << spieler;
        QTest::addRow("neu angelegt, %s", spieler) << "neu" << spieler;
        QTest::addRow("an Ort, %s", spieler) << "hart" << spieler;
        QTest::addRow("an Ort gekürzt, %s", spieler) << "lang" << spieler;
    }
}

// The syncs in their place among the calls, so that a fast disk proves
// what a slow one would: a new file's bytes are on the disk before it
// takes the name, and the name is synced after; a file written in place
// is synced before another game may take its lock.
void TestFehlerinjektion::syncReihenfolge() {
    QFETCH(QString, art);
    QFETCH(QString, spieler);
    if (spieler == "nobody" && !alsRoot())
        QSKIP("only root plays as nobody");
    Spielordner ordner(art, spieler);
    QVERIFY(ordner.gueltig());
    ordner.vorbereiten();
    const QString protokoll = ordner.pfadIm("strace.log");
    const Lauf lauf = ausfuehren(
        m_strace, QStringList{"-f", "-qq", "-y", "-o", protokoll, "-e", "trace=access," + Aufrufe} +
                      ordner.treiber({}));
    QVERIFY2(lauf.status == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(lesen(ordner.pfad), ordner.neu);

    const std::vector<Aufruf> folge = zaehlen(protokoll).folge;
    const auto erster = [&folge](qsizetype ab, const std::function<bool(const Aufruf&)>& passt) {
        const auto i = std::find_if(folge.begin() + ab, folge.end(), passt);
        return i == folge.end() ? qsizetype(-1) : qsizetype(i - folge.begin());
    };
    const auto letzter = [&folge](const QStringList& namen) {
        const auto i = std::find_if(folge.rbegin(), folge.rend(),
                                    [&namen](const Aufruf& a) { return namen.contains(a.name); });
        return i == folge.rend() ? qsizetype(-1) : qsizetype(folge.rend() - i - 1);
    };
    const qsizetype geschrieben = letzter({"pwrite64", "ftruncate"});
    QVERIFY2(geschrieben >= 0, "no write in the save");
    const int fd = folge[geschrieben].fd;
    const qsizetype sync = erster(geschrieben + 1, [fd](const Aufruf& a) {
        return (a.name == "fdatasync" || a.name == "fsync") && a.fd == fd;
    });
    QVERIFY2(sync > geschrieben, "no data sync after the last write");
    if (ordner.zweiNamen()) {
        const qsizetype freigabe = erster(geschrieben + 1, [fd](const Aufruf& a) {
            return a.fd == fd &&
                   (a.name == "close" || (a.name == "flock" && a.argumente.contains("LOCK_UN")));
        });
        QVERIFY2(freigabe > sync, "the lock goes before the data are synced");
        return;
    }
    const qsizetype benannt = letzter({"rename", "renameat", "renameat2", "link", "linkat"});
    QVERIFY2(benannt > sync, "the file takes its name before its data are synced");
    const QString spielordner = QFileInfo(ordner.pfad).canonicalPath();
    const qsizetype ordnersync = erster(benannt + 1, [&spielordner](const Aufruf& a) {
        return a.name == "fsync" && a.datei == spielordner;
    });
    QVERIFY2(ordnersync > benannt, "the folder is not synced after the file took its name");
}

void TestFehlerinjektion::langsamerDatentraeger_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Klick während der Sicherung") << "klick";
    QTest::newRow("neues Spiel, während ein anderes sperrt") << "sperre";
}

// Each sync takes 300 ms, as on a busy disk or a home folder on the
// network: the window still answers a click at once, the piece of a new
// game falls on time, and the score lands.
void TestFehlerinjektion::langsamerDatentraeger() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    if (art == "sperre")
        schreiben(pfad, Bestenliste::standard().bytes());
    // Only the syncs stop in the tracer; every other call runs at full
    // speed.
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
