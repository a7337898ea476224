/*
 * Checks the high score block, the rows, names and title made from it, and the Windows-1252
 * conversion behind the names, against bytes built by hand. Small helpers compute an entry's
 * offset, build its 16 bytes and read its score without calling the tested class, so a layout
 * error there cannot hide itself. Tests typically load a block with ausBytes, read or enter a
 * score, and compare the result with bytes() or zeilen(). The tests share no state: each builds
 * its own list, and random blocks come from fixed seeds.
 */
#include "highscores/bestenliste.h"
#include "highscores/zeichensatz.h"

#include "dateihilfen.h"
#include <QRandomGenerator>
#include <QScopeGuard>

#include <QTest>
#include <iconv.h>

using namespace quaderfall;
using quaderfall::test::zufallsBytes;
using namespace Qt::StringLiterals;

namespace {

// Byte offset of an entry: widths 4 to 25 each own a table of 5 entries of 16 bytes, 80 in all,
// places counted from 0. Width 16, place 2 gives 12 * 80 + 2 * 16 = 992.
int anfang(std::uint32_t breite, int platz) {
    return static_cast<int>(breite - 4) * 80 + platz * 16;
}

// An entry written by hand, independent of the code under test.
QByteArray eintragsBytes(quint32 punkte, quint8 laenge, const QByteArray& zeichen) {
    // Bytes 0 to 3 hold the score, 4 the name length, 5 to 12 the characters, 13 to 15 filler. The
    // zeros stay wherever nothing is written.
    QByteArray e(16, '\0');
    // Lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        e[i] = static_cast<char>(punkte >> (8 * i));
    e[4] = static_cast<char>(laenge);
    // Overwrites as many bytes as the name has, so the entry stays 16 bytes long. The length byte
    // is independent of this, which lets tests claim more or fewer characters than are there.
    e.replace(5, zeichen.size(), zeichen);
    return e;
}

quint32 punkteBei(const QByteArray& block, int a) {
    quint32 wert = 0;
    // Starts at the highest byte, which is stored last. The cast to quint8 matters: a plain char
    // of 0x80 or more can be negative and would set all the higher bits of the score.
    for (int i = 3; i >= 0; --i)
        wert = (wert << 8) | static_cast<quint8>(block[a + i]);
    return wert;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the rows for the slot of the same name, which then runs once per row.
class TestBestenliste : public QObject {
    Q_OBJECT

private slots:
    void leerIstNull();
    void standardTabellen();
    void eintragLiestBlock();
    void zeilen_data();
    void zeilen();
    void eintragen_data();
    void eintragen();
    void eintragsName_data();
    void eintragsName();
    void zeichensatzAlleBytes();
    void zeichensatzWieIconv();
    void zeichensatzOhneByte_data();
    void zeichensatzOhneByte();
    void nameText_data();
    void nameText();
    void titel();
};

void TestBestenliste::leerIstNull() {
    const Bestenliste liste;
    QCOMPARE(liste.bytes(), QByteArray(Bestenliste::Groesse, '\0'));
    // Missing bytes are filled with zeros, so an empty array gives the empty list and not the
    // defaults.
    QCOMPARE(Bestenliste::ausBytes({}), liste);
    // Each row has 15 characters: six digits, a space and the name padded to 8, here all blanks
    // because the length byte is 0.
    const QStringList leer(5, QStringLiteral("000000         "));
    for (std::uint32_t breite = 4; breite <= 25; ++breite)
        QCOMPARE(liste.zeilen(breite), leer);
}

void TestBestenliste::standardTabellen() {
    const QByteArray kaffee = eintragsBytes(0, 6, "Kaffee");
    // 22 widths with 5 places each make 110 identical entries.
    QCOMPARE(Bestenliste::standard().bytes(), kaffee.repeated(110));

    const QStringList zeilen(5, QStringLiteral("000000 Kaffee  "));
    for (std::uint32_t breite = 4; breite <= 25; ++breite) {
        QCOMPARE(Bestenliste::standard().zeilen(breite), zeilen);
        QCOMPARE(Bestenliste::standard().name(breite, 4), QStringLiteral("Kaffee"));
    }
}

void TestBestenliste::eintragLiestBlock() {
    // Random bytes give every field arbitrary values, including length bytes far above 8. Loading
    // must keep them as they are and not tidy them up.
    const QByteArray block = zufallsBytes(Bestenliste::Groesse, 17);
    const Bestenliste liste = Bestenliste::ausBytes(block);
    QCOMPARE(liste.bytes(), block);

    for (std::uint32_t breite = 4; breite <= 25; ++breite) {
        for (int platz = 0; platz < 5; ++platz) {
            const int a = anfang(breite, platz);
            const TBestenEintrag e = liste.eintrag(breite, platz);
            QCOMPARE(e.Punktzahl, punkteBei(block, a));
            QCOMPARE(liste.punktzahl(breite, platz), punkteBei(block, a));
            QCOMPARE(e.NameLaenge, static_cast<quint8>(block[a + 4]));
            // All 8 characters are compared, not just those the length byte covers, since
            // leftovers behind a short name belong to the block too.
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(e.NameZeichen.data()), 8),
                     block.mid(a + 5, 8));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(e.Fueller.data()), 3),
                     block.mid(a + 13, 3));

            // Writing an entry back must restore all 16 bytes, filler included.
            std::array<std::uint8_t, 16> zurueck{};
            e.schreiben(zurueck);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(zurueck.data()), 16),
                     block.mid(a, 16));
        }
    }
}

void TestBestenliste::zeilen_data() {
    QTest::addColumn<quint32>("punkte");
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QByteArray>("zeichen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zeile");

    QTest::newRow("Kaffee") << 0u << 6 << QByteArray("Kaffee") << "Kaffee"
                            << "000000 Kaffee  ";
    // A row shows only the last six digits: 1234567 becomes 234567.
    QTest::newRow("sieben Ziffern") << 1234567u << 7 << QByteArray("Rav-Udi") << "Rav-Udi"
                                    << "234567 Rav-Udi ";
    // 0x80000000 is 2147483648 and shows as 483648. Read as a signed number it would be negative.
    QTest::newRow("oberstes Bit") << 0x80000000u << 8 << QByteArray("Achtzehn") << "Achtzehn"
                                  << "483648 Achtzehn";
    // The length byte decides how much of the name counts: 2 leaves "Ka" of "Kaffee".
    QTest::newRow("groesste Zahl") << 0xFFFFFFFFu << 2 << QByteArray("Kaffee") << "Ka"
                                   << "967295 Ka      ";
    QTest::newRow("Laenge 0 mit Resten") << 42u << 0 << QByteArray("Kaffee") << ""
                                         << "000042         ";
    // A length above 8 counts as 8, so the filler behind the characters is never shown as part of
    // the name.
    QTest::newRow("Laenge 9") << 5u << 9 << QByteArray("ABCDEFGH") << "ABCDEFGH"
                              << "000005 ABCDEFGH";
    QTest::newRow("Laenge 255") << 5u << 255 << QByteArray("ABCDEFGH") << "ABCDEFGH"
                                << "000005 ABCDEFGH";
    // Byte 0x80 is the euro sign, while 0x81 is unassigned and becomes the control character of
    // the same number. All four still count as one character each in the padding.
    QTest::newRow("Windows-1252") << 7u << 4 << QByteArray("J\xF6\x80\x81") << "J\u00F6\u20AC\u0081"
                                  << "000007 J\u00F6\u20AC\u0081    ";
}

void TestBestenliste::zeilen() {
    QFETCH(quint32, punkte);
    QFETCH(int, laenge);
    QFETCH(QByteArray, zeichen);
    QFETCH(QString, name);
    QFETCH(QString, zeile);

    // Only one entry differs from the defaults, so the rows above and below it and the table of
    // width 15 reveal a wrong offset.
    QByteArray block = Bestenliste::standard().bytes();
    block.replace(anfang(16, 2), 16, eintragsBytes(punkte, static_cast<quint8>(laenge), zeichen));
    const Bestenliste liste = Bestenliste::ausBytes(block);

    QCOMPARE(liste.name(16, 2), name);
    const QStringList zeilen = liste.zeilen(16);
    QCOMPARE(zeilen.size(), 5);
    QCOMPARE(zeilen[2], zeile);
    QCOMPARE(zeilen[1], QStringLiteral("000000 Kaffee  "));
    QCOMPARE(zeilen[3], QStringLiteral("000000 Kaffee  "));
    QCOMPARE(liste.zeilen(15), Bestenliste::standard().zeilen(15));
}

using Punktzahlen = QList<quint32>;

void TestBestenliste::eintragen_data() {
    QTest::addColumn<uint>("breite");
    QTest::addColumn<Punktzahlen>("vorher");
    QTest::addColumn<quint32>("punkte");
    QTest::addColumn<int>("platz");

    const Punktzahlen stufen{50, 40, 30, 20, 10};
    QTest::newRow("0 Punkte in leere Tabelle") << 16u << Punktzahlen(5, 0) << 0u << -1;
    QTest::newRow("0 Punkte nie") << 4u << stufen << 0u << -1;
    QTest::newRow("schlaegt nichts") << 16u << stufen << 10u << -1;
    // An equal score goes below the one already there: 30 into 50, 40, 30, 20, 10 lands at place
    // 3, and the 10 drops out.
    QTest::newRow("gleich geht darunter") << 16u << stufen << 30u << 3;
    // Equal to the last score means a place below the fifth, so nothing is entered.
    QTest::newRow("gleich dem letzten") << 25u << stufen << 10u << -1;
    QTest::newRow("alle gleich") << 16u << Punktzahlen(5, 7) << 7u << -1;
    QTest::newRow("nur den fuenften") << 16u << stufen << 15u << 4;
    QTest::newRow("den ersten") << 25u << stufen << 60u << 0;
    QTest::newRow("erster Eintrag") << 4u << Punktzahlen(5, 0) << 1u << 0;
    // Scores compare as unsigned. As signed numbers 0x80000000 would be negative and 0x7FFFFFFF
    // would wrongly go first.
    QTest::newRow("ohne Vorzeichen darunter")
        << 16u << Punktzahlen{0x80000000u, 0, 0, 0, 0} << 0x7FFFFFFFu << 1;
    QTest::newRow("ohne Vorzeichen darueber")
        << 16u << Punktzahlen{0x80000000u, 0, 0, 0, 0} << 0x80000001u << 0;
    QTest::newRow("groesste Zahl") << 16u << Punktzahlen(5, 0xFFFFFFFFu) << 0xFFFFFFFFu << -1;
}

void TestBestenliste::eintragen() {
    QFETCH(uint, breite);
    QFETCH(Punktzahlen, vorher);
    QFETCH(quint32, punkte);
    QFETCH(int, platz);

    // Random bytes everywhere, so that every name byte and filler byte can be followed.
    QByteArray block = zufallsBytes(Bestenliste::Groesse, 4711);
    // Only the scores are set; the random name and filler bytes stay.
    for (int i = 0; i < 5; ++i) {
        const int a = anfang(breite, i);
        for (int b = 0; b < 4; ++b)
            block[a + b] = static_cast<char>(vorher[i] >> (8 * b));
    }
    Bestenliste liste = Bestenliste::ausBytes(block);

    QCOMPARE(liste.eintragen(breite, punkte, QStringLiteral("Bo")), platz);

    const QByteArray nachher = liste.bytes();
    // Without a place the block must stay the same to the last byte.
    if (platz < 0) {
        QCOMPARE(nachher, block);
        return;
    }
    const int tabelle = anfang(breite, 0);
    const int a = anfang(breite, platz);
    QByteArray erwartet = block;
    // Starts from the entry that held this place, because its bytes behind the new name remain.
    // Only 7 bytes are replaced: four of score, one of length and the two of "Bo".
    QByteArray neu = block.mid(a, 16);
    neu.replace(0, 7, eintragsBytes(punkte, 2, "Bo").left(7));
    erwartet.replace(a, 16, neu);
    // The entries from this place on move down by one and the fifth is lost. At place 3 that is (4
    // - 3) * 16 = 16 bytes, at place 4 none. They come from the untouched block, since erwartet
    // already holds the new entry here.
    erwartet.replace(a + 16, tabelle + 80 - a - 16, block.mid(a, tabelle + 80 - a - 16));
    QCOMPARE(nachher, erwartet);
    QCOMPARE(liste.punktzahl(breite, platz), punkte);
    QCOMPARE(liste.name(breite, platz), QStringLiteral("Bo"));
}

void TestBestenliste::eintragsName_data() {
    QTest::addColumn<QString>("spielerName");
    QTest::addColumn<QByteArray>("namensBytes"); // length byte and the 8 character bytes after
    QTest::addColumn<QString>("gezeigt");

    // The explicit size of 9 is needed because the zeros would otherwise end the literal. An empty
    // name sets only the length and leaves all of "Kaffee" in place.
    QTest::newRow("leer") << "" << QByteArray("\x00Kaffee\0\0", 9) << "        ";
    // "Bo" covers the first two letters of "Kaffee" and "ffee" stays behind it. The literal is
    // split because B is a hex digit and would be read as part of the \x02 escape.
    QTest::newRow("Bo") << "Bo"
                        << QByteArray("\x02"
                                      "Boffee\0\0",
                                      9)
                        << "Bo      ";
    QTest::newRow("sieben") << "Rav-Udi" << QByteArray("\x07Rav-Udi\0", 9) << "Rav-Udi ";
    QTest::newRow("acht") << "Achtzehn"
                          << QByteArray("\x08"
                                        "Achtzehn")
                          << "Achtzehn";
    QTest::newRow("zwoelf") << "Kaffeetrinker"
                            << QByteArray("\x08"
                                          "Kaffeetr")
                            << "Kaffeetr";
    QTest::newRow("Umlaut") << u"Jörg"_s << QByteArray("\x04J\xF6rgee\0\0", 9) << u"Jörg    "_s;
    QTest::newRow("Euro") << u"€uro"_s << QByteArray("\x04\x80uroee\0\0", 9) << u"€uro    "_s;
    QTest::newRow("ohne Byte") << u"Łukasz"_s << QByteArray("\x06?ukasz\0\0", 9) << "?ukasz  ";
    // The emoji takes two UTF-16 units but becomes a single question mark, so the length is 4 and
    // not 5.
    QTest::newRow("Emoji ist ein Zeichen")
        << u"\U0001F600abc"_s << QByteArray("\x04?abcee\0\0", 9) << "?abc    ";
    // The cut to 8 counts characters, not UTF-16 units: nine emoji are 18 units and still fill all
    // 8 places.
    QTest::newRow("neun Emoji") << u"\U0001F600"_s.repeated(9) << QByteArray("\x08????????")
                                << "????????";
    // Half a surrogate pair becomes one question mark and does not swallow the b after it.
    QTest::newRow("halbes Paar") << QString::fromUtf16(u"a\xD800"
                                                       "b")
                                 << QByteArray("\x03"
                                               "a?bfee\0\0",
                                               9)
                                 << "a?b     ";
    // Letters followed by combining accents are joined before the cut. Otherwise each accent would
    // use up one of the 8 places and have no byte of its own.
    QTest::newRow("zusammengesetzt")
        << u"Rene\u0301 Mu\u0308ller"_s << QByteArray("\x08Ren\xE9 M\xFCl") << u"René Mül"_s;
}

void TestBestenliste::eintragsName() {
    QFETCH(QString, spielerName);
    QFETCH(QByteArray, namensBytes);
    QFETCH(QString, gezeigt);

    Bestenliste liste = Bestenliste::standard();
    // A score of 1 beats the zeros of the defaults, whereas 0 would not be entered.
    QCOMPARE(liste.eintragen(7, 1, spielerName), 0);

    const QByteArray block = liste.bytes();
    QCOMPARE(block.mid(anfang(7, 0) + 4, 9), namensBytes);
    QCOMPARE(block.mid(anfang(7, 0) + 13, 3), QByteArray(3, '\0'));
    QCOMPARE(liste.zeilen(7).first(), QStringLiteral("000001 ") + gezeigt);
    QCOMPARE(liste.zeilen(7)[1], QStringLiteral("000000 Kaffee  "));
}

void TestBestenliste::zeichensatzAlleBytes() {
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(static_cast<char>(b));
    const QString text = Win1252Dekodieren(alle);
    QCOMPARE(text.size(), 256);
    // The way back must give the same 256 bytes, so no two bytes may share a character.
    QCOMPARE(Win1252Kodieren(text), alle);

    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x8A], QChar(0x0160));
    QCOMPARE(text[0x9F], QChar(0x0178));
    // The five bytes that Windows-1252 leaves unassigned map to the code point of the same number,
    // so they survive a round trip.
    for (const int frei : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text[frei], QChar(frei));
}

// A second opinion on the assigned bytes from the C library's converter.
void TestBestenliste::zeichensatzWieIconv() {
    // Naming the byte order keeps iconv from putting a byte order mark first, which would take up
    // the only two bytes of room in aus.
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        QSKIP("the C library has no converter for Windows-1252");
    // A failing QCOMPARE returns from the function at once, so the converter is closed by a guard.
    const auto schliessen = qScopeGuard([cd] { iconv_close(cd); });
    int zugeordnet = 0;
    for (int b = 0; b < 256; ++b) {
        char ein = static_cast<char>(b);
        char16_t aus = 0;
        char* einZeiger = &ein;
        char* ausZeiger = reinterpret_cast<char*>(&aus);
        size_t einRest = 1;
        size_t ausRest = sizeof aus;
        if (iconv(cd, &einZeiger, &einRest, &ausZeiger, &ausRest) == static_cast<size_t>(-1))
            continue; // unassigned in the C library's table
        ++zugeordnet;
        const QByteArray byte(1, ein);
        QCOMPARE(Win1252Dekodieren(byte), QString(QChar(aus)));
        QCOMPARE(Win1252Kodieren(QString(QChar(aus))), byte);
    }
    // 256 bytes less the five unassigned ones are 251. Without this check a converter that refused
    // everything would let the test pass with nothing compared.
    QVERIFY(zugeordnet >= 251);
}

void TestBestenliste::zeichensatzOhneByte_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Byte 0x80 already stands for the euro sign, so the control character U+0080 has no byte and
    // becomes a question mark.
    QTest::newRow("U+0080 ist nicht 0x80") << QString(QChar(0x80)) << QByteArray("?");
    QTest::newRow("U+009F") << QString(QChar(0x9F)) << QByteArray("?");
    QTest::newRow("U+0100") << QString(QChar(0x100)) << QByteArray("?");
    QTest::newRow("Ersatzzeichen") << QString(QChar(0xFFFD)) << QByteArray("?");
    QTest::newRow("Paar") << u"x\U0001F600y"_s << QByteArray("x?y");
    // The low half comes before the high one, so they form no pair and each gives its own question
    // mark.
    QTest::newRow("Paar verkehrt") << QString::fromUtf16(u"\xDE00\xD83D") << QByteArray("??");
    // A null character is a real byte here, neither an end of text nor a question mark.
    QTest::newRow("Null") << QString(QChar(0)) << QByteArray(1, '\0');
}

void TestBestenliste::zeichensatzOhneByte() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Win1252Kodieren(text), bytes);
}

void TestBestenliste::nameText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("leer") << ""
                          << "        ";
    QTest::newRow("sieben") << "Rav-Udi"
                            << "Rav-Udi ";
    QTest::newRow("acht") << "Achtzehn"
                          << "Achtzehn";
    QTest::newRow("zwoelf") << "Kaffeetrinker"
                            << "Kaffeetr";
}

void TestBestenliste::nameText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The result is 8 characters wide whatever the input: shorter names are padded on the right,
    // longer ones cut.
    QCOMPARE(NameText(name), text);
}

void TestBestenliste::titel() {
    QCOMPARE(bestenTitel(16), QStringLiteral("Top 5 Breite 16"));
    QCOMPARE(bestenTitel(4), QStringLiteral("Top 5 Breite 4"));
    QCOMPARE(bestenTitel(25), QStringLiteral("Top 5 Breite 25"));
}

// Starts without a graphical application, so the tests need no display.
QTEST_GUILESS_MAIN(TestBestenliste)
#include "tst_bestenliste.moc"
