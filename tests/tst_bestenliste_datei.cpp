#include "highscores/bestenliste_datei.h"
#include "platform/fehler.h"

#include "bestenschreiber.h"
#include "dateihilfen.h"
#include "highscores/bestentexte.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>
#include <vector>

#include <QTest>
#include <QtEndian>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quaderfall;
using quaderfall::test::alsNiemand;
using quaderfall::test::bestenlisteSpeichern;
using quaderfall::test::bestenSichern;
using quaderfall::test::eintraege;
using quaderfall::test::FremdeSperre;
using quaderfall::test::lesen;
using quaderfall::test::listeIn;
using quaderfall::test::Niemand;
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

// One entry of 16 bytes as the file holds it.
QByteArray eintragsBytes(std::uint32_t punkte, const QByteArray& name, int laenge) {
    QByteArray e(16, '\0');
    qToLittleEndian(punkte, e.data());
    e[4] = char(laenge);
    e.replace(5, name.size(), name);
    return e.left(16);
}

// "50 A;40 B": the entries of one save, at width 16.
std::vector<Neueintrag> eintraege(const QString& text) {
    std::vector<Neueintrag> neue;
    for (const QString& teil : text.split(u';')) {
        const QStringList feld = teil.split(u' ');
        neue.push_back({16, feld[0].toUInt(), feld[1]});
    }
    return neue;
}

struct stat dateiStatus(const QString& pfad) {
    struct stat status {};
    ::lstat(QFile::encodeName(pfad).constData(), &status);
    return status;
}

Speicherung eintragenIn(const QString& pfad, std::uint32_t breite, std::uint32_t punkte,
                        const QString& name) {
    return bestenlisteAktualisieren(pfad, [&](const Bestenliste& gelesen) {
        Bestenliste neu = gelesen;
        neu.eintragen(breite, punkte, name);
        return neu;
    });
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
    void sichernByteGenau();
    void zusammenfuehren_data();
    void zusammenfuehren();
    void nurEigeneLinksUndDateien_data();
    void nurEigeneLinksUndDateien();
    void sperreFolgtDerDatei_data();
    void sperreFolgtDerDatei();
    void fremdeSperrdateienStoerenNicht_data();
    void fremdeSperrdateienStoerenNicht();
    void geteilterOrdnerOhneSchreibrecht();
    void neueDateiImGeteiltenOrdner_data();
    void neueDateiImGeteiltenOrdner();
    void zweiSpielerEinOrdner_data();
    void zweiSpielerEinOrdner();
    void schreibgeschuetzterDatentraeger();
    void anOrtNieZerrissen();
    void sechsSpieleZugleich_data();
    void sechsSpieleZugleich();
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

    const Bestenliste liste = bestenlisteLaden(pfad);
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

    const Bestenliste liste = bestenlisteLaden(ordner.filePath("Top5.dat"));
    const QByteArray erwartet = (inhalt + QByteArray(Bestenliste::Groesse, '\0')).left(1760);
    QCOMPARE(liste.bytes(), erwartet);

    // Tables wholly beyond the end of the file are empty, not the defaults.
    for (std::uint32_t breite = 4; breite <= 25; ++breite) {
        if (static_cast<int>(breite - 4) * 80 >= groesse)
            QCOMPARE(liste.zeilen(breite), QStringList(5, QStringLiteral("000000         ")));
    }

    bestenlisteSpeichern(liste, ordner.filePath("Top5.dat"));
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
        // Root reads every file: a player without its rights tries.
        if (alsRoot()) {
            QCOMPARE(alsNiemand([this] { nichtZuOeffnen(); }), 0);
            return;
        }
        schreiben(pfad, "x");
        QVERIFY(QFile::setPermissions(pfad, QFile::WriteOwner));
    }

    QCOMPARE(fehlerText([&] { bestenlisteLaden(pfad); }),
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
    bestenlisteSpeichern(liste, pfad);

    QCOMPARE(lesen(pfad), liste.bytes());
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"Top5.dat"});
    QCOMPARE(bestenlisteLaden(pfad), liste);
}

void TestBestenlisteDatei::speichernInVerzeichnis() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(QDir(ordner.path()).mkdir("Top5.dat"));

    QCOMPARE(fehlerText([&] {
                 bestenlisteSpeichern(Bestenliste::standard(), ordner.filePath("Top5.dat"));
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
    const QString text = fehlerText([&] { bestenlisteSpeichern(neu, pfad); });
    ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);

    QCOMPARE(text, QStringLiteral("Datei %1 kann nicht erstellt werden").arg(name));
    QCOMPARE(lesen(pfad), alt);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{name});
}

// A folder that lets only Top5.dat itself be written has no room for a file beside it: the
// file is written in place, as the game always could.
void TestBestenlisteDatei::schreibgeschuetzterOrdner() {
    // Root writes into every folder: a player without its rights tries.
    if (alsRoot()) {
        QCOMPARE(alsNiemand([this] { schreibgeschuetzterOrdner(); }), 0);
        return;
    }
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
    bestenlisteSpeichern(neu, pfad);
    QCOMPARE(lesen(pfad), neu.bytes());
}

// A single game writes the very bytes of the classic file at every save: the defaults, the
// new entry's score, length and characters, the old name's leftovers behind them.
void TestBestenlisteDatei::sichernByteGenau() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    const QByteArray kaffee = eintragsBytes(0, "Kaffee", 6);
    QByteArray erwartet = kaffee.repeated(110);
    const int tabelle = (16 - 4) * 80;

    QCOMPARE(bestenSichern(pfad, eintraege("1234 Bo")).platz, 0);
    erwartet.replace(tabelle, 16, eintragsBytes(1234, "Boffee", 2));
    QCOMPARE(lesen(pfad), erwartet);

    // An equal score goes below; the name is cut to 8 characters.
    QCOMPARE(bestenSichern(pfad, eintraege("1234 Rav-Udi-Extra")).platz, 1);
    erwartet.replace(tabelle + 16, 16, eintragsBytes(1234, "Rav-Udi-", 8));
    QCOMPARE(lesen(pfad), erwartet);

    // Nothing new: the file is written again, unchanged.
    QCOMPARE(bestenSichern(pfad, {}).platz, -1);
    QCOMPARE(lesen(pfad), erwartet);
}

void TestBestenlisteDatei::zusammenfuehren_data() {
    QTest::addColumn<QStringList>("sicherungen"); // each one game's save, in turn
    QTest::addColumn<QStringList>("zeilen");      // the first rows of width 16 after them
    QTest::addColumn<int>("platz");               // of the last save's last entry
    QTest::newRow("zwei Spiele abwechselnd")
        << QStringList{"50 A", "70 B", "60 A2"}
        << QStringList{"000070 B       ", "000060 A2      ", "000050 A       "} << 1;
    QTest::newRow("gleiche Punkte in der Reihenfolge der Sicherung")
        << QStringList{"50 A", "50 B"} << QStringList{"000050 A       ", "000050 B       "} << 1;
    QTest::newRow("zwei Einträge nach einer gescheiterten Sicherung")
        << QStringList{"45 B", "50 A;40 A2"}
        << QStringList{"000050 A       ", "000045 B       ", "000040 A2      "} << 2;
    QTest::newRow("volle Tabelle")
        << QStringList{"100 A", "90 A", "80 B", "70 A", "60 B", "65 C", "55 D"}
        << QStringList{"000100 A       ", "000090 A       ", "000080 B       ", "000070 A       ",
                       "000065 C       "}
        << -1;
}

// Games that share a file each enter their scores into the file as it is at their save.
void TestBestenlisteDatei::zusammenfuehren() {
    QFETCH(QStringList, sicherungen);
    QFETCH(QStringList, zeilen);
    QFETCH(int, platz);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    Zusammengefuehrt letzte;
    for (const QString& sicherung : sicherungen)
        letzte = bestenSichern(pfad, eintraege(sicherung));
    QCOMPARE(letzte.platz, platz);
    QCOMPARE(letzte.liste.zeilen(16).mid(0, zeilen.size()), zeilen);
    QCOMPARE(lesen(pfad), letzte.liste.bytes());
    // The other widths are untouched.
    QCOMPARE(letzte.liste.zeilen(15), Bestenliste::standard().zeilen(15));
}

void TestBestenlisteDatei::nurEigeneLinksUndDateien_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Pipe") << "Pipe";
    QTest::newRow("Link auf eine Pipe") << "Link auf Pipe";
    QTest::newRow("Link eines anderen") << "fremder Link";
    QTest::newRow("eigener Link auf fremde Datei") << "eigener Link";
    QTest::newRow("eigener Link auf eigene Datei") << "eigener Link, eigene Datei";
    QTest::newRow("Datei mit zwei Namen") << "harter Link";
}

// Only regular files are written, through links of the player's own only, and a file keeps
// its owner, mode and other names.
void TestBestenlisteDatei::nurEigeneLinksUndDateien() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    const QString ziel = ordner.filePath("ziel");
    const QByteArray alt = zufallsBytes(1760, 7);
    if (art.contains("Pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(ziel).constData(), 0600), 0);
    else
        schreiben(ziel, alt);
    if (art == "harter Link")
        QCOMPARE(::link(QFile::encodeName(ziel).constData(), QFile::encodeName(pfad).constData()),
                 0);
    else if (art == "Pipe")
        QCOMPARE(::rename(QFile::encodeName(ziel).constData(), QFile::encodeName(pfad).constData()),
                 0);
    else
        QVERIFY(QFile::link(ziel, pfad));
    const QString geschrieben = art == "Pipe" ? pfad : ziel;
    if (art == "fremder Link" || art == "eigener Link") {
        if (!alsRoot())
            QSKIP("only root can give a file to another user");
        const QByteArray name = QFile::encodeName(art == "fremder Link" ? pfad : ziel);
        QCOMPARE(::lchown(name.constData(), Niemand, Niemand), 0);
        QCOMPARE(::chmod(QFile::encodeName(ziel).constData(), 0640), 0);
    }
    if (art == "eigener Link, eigene Datei")
        QCOMPARE(::chmod(QFile::encodeName(ziel).constData(), 0604), 0);
    const struct stat vorher = dateiStatus(geschrieben);

    const bool abgelehnt = !art.startsWith("eigener Link") && art != "harter Link";
    if (abgelehnt)
        QCOMPARE(fehlerText([&] { bestenlisteLaden(pfad); }),
                 QStringLiteral("Datei Top5.dat kann nicht geöffnet werden"));
    const QString text = fehlerText([&] { bestenSichern(pfad, eintraege("99 Neu")); });

    const struct stat nachher = dateiStatus(geschrieben);
    // Only the player's own file with one name is replaced by a new one.
    if (art != "eigener Link, eigene Datei")
        QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_gid, vorher.st_gid);
    if (art != "harter Link" && art != "Pipe")
        QVERIFY(QFileInfo(pfad).isSymLink());
    if (abgelehnt) {
        QCOMPARE(text, QStringLiteral("Datei Top5.dat kann nicht erstellt werden"));
        if (!art.contains("Pipe"))
            QCOMPARE(lesen(ziel), alt);
        return;
    }
    QCOMPARE(text, QString());
    Bestenliste neu = Bestenliste::ausBytes(alt);
    neu.eintragen(16, 99, QStringLiteral("Neu"));
    QCOMPARE(lesen(ziel), neu.bytes());
    QCOMPARE(lesen(pfad), neu.bytes());
}

void TestBestenlisteDatei::sperreFolgtDerDatei_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("haelt");     // the name the other game saves through
    QTest::addColumn<QString>("speichert"); // the name this game saves through
    QTest::newRow("ein Name") << "eine Datei"
                              << "a/Top5.dat"
                              << "a/Top5.dat";
    QTest::newRow("zwei harte Links") << "harter Link"
                                      << "a/Top5.dat"
                                      << "b/Top5.dat";
    QTest::newRow("Link und echter Name") << "Link"
                                          << "b/Top5.dat"
                                          << "a/Top5.dat";
    QTest::newRow("echter Name und Link") << "Link"
                                          << "a/Top5.dat"
                                          << "b/Top5.dat";
}

// Games that reach one file through hard links, links or other folders share its lock: while
// one saves, the other is told the file is busy and changes nothing; then it saves once.
void TestBestenlisteDatei::sperreFolgtDerDatei() {
    QFETCH(QString, art);
    QFETCH(QString, haelt);
    QFETCH(QString, speichert);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(QDir(ordner.path()).mkpath("a") && QDir(ordner.path()).mkpath("b"));
    const QString echt = ordner.filePath("a/Top5.dat");
    const QString zweit = ordner.filePath("b/Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), echt);
    if (art == "harter Link")
        QCOMPARE(::link(QFile::encodeName(echt).constData(), QFile::encodeName(zweit).constData()),
                 0);
    else if (art == "Link")
        QVERIFY(QFile::link(echt, zweit));
    const struct stat vorher = dateiStatus(echt);

    {
        FremdeSperre andere(ordner.filePath(haelt));
        QVERIFY(andere.gesperrt());
        const Speicherung s = eintragenIn(ordner.filePath(speichert), 16, 42, "Neu");
        QCOMPARE(s.fehler, Speicherfehler::Belegt);
        QCOMPARE(s.stand, Speicherung::Stand::Nicht);
        QCOMPARE(lesen(echt), Bestenliste::standard().bytes());
    }
    const Speicherung s = eintragenIn(ordner.filePath(speichert), 16, 42, "Neu");
    QCOMPARE(s.fehler, Speicherfehler::Keiner);
    QCOMPARE(s.stand, Speicherung::Stand::Drin);
    QCOMPARE(eintraege(listeIn(echt), 16, 42, "Neu"), 1);
    if (art != "eine Datei")
        QCOMPARE(lesen(zweit), lesen(echt));
    if (art == "harter Link") {
        QCOMPARE(dateiStatus(echt).st_ino, vorher.st_ino);
        QCOMPARE(dateiStatus(echt).st_nlink, nlink_t(2));
    }
    if (art == "Link")
        QVERIFY(QFileInfo(zweit).isSymLink());
}

void TestBestenlisteDatei::fremdeSperrdateienStoerenNicht_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("verwaiste Sperre eines anderen") << "fremd";
    QTest::newRow("leere Sperrdatei") << "leer";
    QTest::newRow("Ordner als Sperre") << "Ordner";
}

// The lock is the file's own: lock files left beside it by a crash, another user or an older
// version change nothing, and nothing touches them.
void TestBestenlisteDatei::fremdeSperrdateienStoerenNicht() {
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    const QString sperre = pfad + ".lock";
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    if (art == "Ordner") {
        QVERIFY(QDir(ordner.path()).mkdir("Top5.dat.lock"));
    } else {
        // As a crashed game's lock file reads: a process that is gone, on this host.
        schreiben(sperre, art == "leer" ? QByteArray() : QByteArray("999999\nquaderfall\nhost\n"));
        if (art == "fremd" && alsRoot())
            QCOMPARE(::chown(QFile::encodeName(sperre).constData(), Niemand, Niemand), 0);
        QVERIFY(QFile::setPermissions(sperre, QFile::ReadOwner | QFile::ReadOther));
    }
    const QByteArray sperreVorher = lesen(sperre);

    const Speicherung s = eintragenIn(pfad, 16, 42, "Neu");
    QCOMPARE(s.fehler, Speicherfehler::Keiner);
    QCOMPARE(eintraege(listeIn(pfad), 16, 42, "Neu"), 1);
    QCOMPARE(lesen(sperre), sperreVorher);
    QCOMPARE(QFileInfo(sperre).isDir(), art == "Ordner");
}

// A shared folder that the players cannot write into, with a file that they can: no file can
// be made beside it, the lock is still shared, and the file is written in place.
void TestBestenlisteDatei::geteilterOrdnerOhneSchreibrecht() {
    if (!alsRoot())
        QSKIP("needs root to play another user");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    const QString pfad = ordner.filePath("Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    QCOMPARE(::chmod(QFile::encodeName(pfad).constData(), 0666), 0);
    const struct stat vorher = dateiStatus(pfad);

    // A game of another user: 0 saved, 1 busy, 2 anything else.
    const auto spielAlsNiemand = [&pfad](std::uint32_t punkte) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(Niemand, Niemand, Niemand) != 0 ||
                ::setresuid(Niemand, Niemand, Niemand) != 0)
                ::_exit(3);
            const Speicherung s = eintragenIn(pfad, 16, punkte, "Niemand");
            ::_exit(s.fehler == Speicherfehler::Keiner   ? 0
                    : s.fehler == Speicherfehler::Belegt ? 1
                                                         : 2);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        FremdeSperre andere(pfad);
        QVERIFY(andere.gesperrt());
        QCOMPARE(spielAlsNiemand(5), 1);
    }
    QCOMPARE(lesen(pfad), Bestenliste::standard().bytes());
    QCOMPARE(spielAlsNiemand(6), 0);
    QCOMPARE(spielAlsNiemand(7), 0);
    const Bestenliste danach = listeIn(pfad);
    QCOMPARE(eintraege(danach, 16, 6, "Niemand") + eintraege(danach, 16, 7, "Niemand"), 2);
    QCOMPARE(eintraege(danach, 16, 5, "Niemand"), 0);
    const struct stat nachher = dateiStatus(pfad);
    QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"Top5.dat"});
}

void TestBestenlisteDatei::neueDateiImGeteiltenOrdner_data() {
    QTest::addColumn<uint>("ordnerModus");
    QTest::addColumn<uint>("umask");
    QTest::addColumn<uint>("dateiModus");
    QTest::newRow("eigener Ordner") << 0755u << 022u << 0644u;
    QTest::newRow("Gruppenordner") << 02775u << 022u << 0664u;
    QTest::newRow("Gruppenordner, enge umask") << 02770u << 077u << 0660u;
    QTest::newRow("wie /tmp") << 01777u << 022u << 0666u;
    QTest::newRow("eigener Ordner, enge umask") << 0700u << 077u << 0600u;
}

// A new file gets the rights of those who may write into its folder, whatever the umask, so
// that every player who shares the folder can save into it.
void TestBestenlisteDatei::neueDateiImGeteiltenOrdner() {
    QFETCH(uint, ordnerModus);
    QFETCH(uint, umask);
    QFETCH(uint, dateiModus);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QByteArray name = QFile::encodeName(ordner.path());
    QCOMPARE(::chmod(name.constData(), mode_t(ordnerModus)), 0);
    const mode_t vorher = ::umask(mode_t(umask));
    const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
    const QString pfad = ordner.filePath("Top5.dat");
    QCOMPARE(eintragenIn(pfad, 16, 5, "Neu").fehler, Speicherfehler::Keiner);
    QCOMPARE(uint(dateiStatus(pfad).st_mode & 07777), dateiModus);
    // An existing file keeps its mode.
    QCOMPARE(::chmod(QFile::encodeName(pfad).constData(), 0640), 0);
    QCOMPARE(eintragenIn(pfad, 16, 6, "Neu").fehler, Speicherfehler::Keiner);
    QCOMPARE(uint(dateiStatus(pfad).st_mode & 07777), 0640u);
}

void TestBestenlisteDatei::zweiSpielerEinOrdner_data() {
    QTest::addColumn<uint>("ordnerModus");
    QTest::addColumn<bool>("rootZuerst");
    for (const uint modus : {02775u, 01777u})
        for (const bool rootZuerst : {true, false})
            QTest::addRow("%o, %s zuerst", modus, rootZuerst ? "root" : "nobody")
                << modus << rootZuerst;
}

// Two players, root and nobody, share a group folder or one that all may write into, with the
// usual umask: whoever makes the file, both keep saving into it, and nothing else is left.
void TestBestenlisteDatei::zweiSpielerEinOrdner() {
    QFETCH(uint, ordnerModus);
    QFETCH(bool, rootZuerst);
    if (!alsRoot())
        QSKIP("needs root to play two users");
    QTemporaryDir oben;
    QVERIFY(oben.isValid());
    QVERIFY(QFile::setPermissions(oben.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));
    const QString ordner = oben.filePath("geteilt");
    QVERIFY(QDir().mkdir(ordner));
    const QByteArray name = QFile::encodeName(ordner);
    QCOMPARE(::chown(name.constData(), 0, Niemand), 0);
    QCOMPARE(::chmod(name.constData(), mode_t(ordnerModus)), 0);
    const mode_t vorher = ::umask(022);
    const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
    const QString pfad = ordner + QStringLiteral("/Top5.dat");

    const auto spielen = [&pfad](bool alsRootSpieler, std::uint32_t punkte) {
        const auto spiel = [&] {
            QCOMPARE(eintragenIn(pfad, 16, punkte, alsRootSpieler ? "Root" : "Niemand").fehler,
                     Speicherfehler::Keiner);
        };
        if (alsRootSpieler)
            spiel();
        else
            QCOMPARE(alsNiemand(spiel), 0);
    };
    for (const std::uint32_t punkte : {100u, 200u, 300u, 400u}) {
        spielen(rootZuerst == (punkte % 200 != 0), punkte);
        if (QTest::currentTestFailed())
            return;
    }
    const Bestenliste liste = listeIn(pfad);
    const QString erster = rootZuerst ? "Root" : "Niemand";
    const QString zweiter = rootZuerst ? "Niemand" : "Root";
    QCOMPARE(eintraege(liste, 16, 100, erster) + eintraege(liste, 16, 300, erster), 2);
    QCOMPARE(eintraege(liste, 16, 200, zweiter) + eintraege(liste, 16, 400, zweiter), 2);
    QCOMPARE(dateiStatus(pfad).st_uid, rootZuerst ? uid_t(0) : Niemand);
    QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"Top5.dat"});
}

// A disk mounted read-only says so, and the file stays as it was. Root may mount one in a
// namespace of its own; elsewhere the cause is checked as the kernel reports it.
void TestBestenlisteDatei::schreibgeschuetzterDatentraeger() {
    QCOMPARE(ursache(EROFS), Speicherfehler::Schreibgeschuetzt);
    QCOMPARE(speicherfehlerText(Speicherfehler::Schreibgeschuetzt, "/x/Top5.dat"),
             QStringLiteral("Datei Top5.dat kann nicht gesichert werden: der Datenträger ist "
                            "schreibgeschützt"));
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    // A read-only bind mount of the folder over itself, in a mount namespace of a child.
    const pid_t kind = ::fork();
    if (kind == 0) {
        const QByteArray name = QFile::encodeName(ordner.path());
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, name.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr) != 0)
            ::_exit(3);
        const Speicherung s = eintragenIn(pfad, 16, 9, "Neu");
        ::_exit(s.fehler == Speicherfehler::Schreibgeschuetzt ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        QSKIP("no mount namespace here (needs root)");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(lesen(pfad), Bestenliste::standard().bytes());
}

// A write in place that stops part-way (the file may grow only to 100 bytes, so the block's
// first write is short and the next fails) puts the old block back: no row half old, half new.
void TestBestenlisteDatei::anOrtNieZerrissen() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    const QByteArray alt = zufallsBytes(1760, 5);
    schreiben(pfad, alt);
    // A second name: the file is written in place.
    QCOMPARE(::link(QFile::encodeName(pfad).constData(),
                    QFile::encodeName(ordner.filePath("zweit")).constData()),
             0);
    rlimit grenzeVorher{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &grenzeVorher), 0);
    const auto wiederherstellen = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = grenzeVorher;
    grenze.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const Speicherung s = bestenlisteAktualisieren(
        pfad, [](const Bestenliste&) { return Bestenliste::ausBytes(zufallsBytes(1760, 6)); });
    ::setrlimit(RLIMIT_FSIZE, &grenzeVorher);
    QCOMPARE(s.fehler, Speicherfehler::Voll);
    QCOMPARE(s.stand, Speicherung::Stand::Nicht);
    QCOMPARE(lesen(pfad), alt);
}

void TestBestenlisteDatei::sechsSpieleZugleich_data() {
    QTest::addColumn<bool>("hartVerlinkt"); // written in place rather than replaced
    QTest::newRow("eigene Datei") << false;
    QTest::newRow("harte Links") << true;
}

// Six games save at the same moment, through the file's name, a link of their own and, where
// the file has them, its other names; each retries while another holds the lock. No score is
// lost and none is entered twice.
void TestBestenlisteDatei::sechsSpieleZugleich() {
    QFETCH(bool, hartVerlinkt);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath("Top5.dat");
    bestenlisteSpeichern(Bestenliste::standard(), pfad);
    QVERIFY(QFile::link(pfad, ordner.filePath("verweis")));
    if (hartVerlinkt)
        QCOMPARE(::link(QFile::encodeName(pfad).constData(),
                        QFile::encodeName(ordner.filePath("zweit")).constData()),
                 0);
    const QStringList namen{"Top5.dat", "verweis", hartVerlinkt ? "zweit" : "Top5.dat"};
    constexpr int Spiele = 6;
    constexpr int JeSpiel = 4;
    std::vector<pid_t> kinder;
    for (int spiel = 0; spiel < Spiele; ++spiel) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            const QString weg = ordner.filePath(namen[spiel % namen.size()]);
            for (int n = 0; n < JeSpiel; ++n) {
                Speicherung s;
                do
                    s = eintragenIn(weg, std::uint32_t(4 + spiel), std::uint32_t(10 + n), "S");
                while (s.fehler == Speicherfehler::Belegt);
                if (s.fehler != Speicherfehler::Keiner)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        kinder.push_back(kind);
    }
    for (const pid_t kind : kinder) {
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    const Bestenliste liste = listeIn(pfad);
    for (int spiel = 0; spiel < Spiele; ++spiel)
        for (int n = 0; n < JeSpiel; ++n)
            QCOMPARE(eintraege(liste, std::uint32_t(4 + spiel), std::uint32_t(10 + n), "S"), 1);
    QCOMPARE(QDir(ordner.path())
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                 .size(),
             hartVerlinkt ? 3 : 2);
}

QTEST_GUILESS_MAIN(TestBestenlisteDatei)
#include "tst_bestenliste_datei.moc"
