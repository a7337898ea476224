// Which character a key types for the game, the text of the key event with its modifiers, and
// which move a character asks for.

#include "app/tasten.h"

#include <QTest>

using namespace quaderfall;

// Checks two steps between a key press and the game, each against a table of rows: text and
// modifiers give an optional character, and a character gives an optional move. A test function
// runs once per row, so the steps are tested apart and share no state. They meet at the null
// character: Alt+digit yields it in the first table, and the second expects no move for it.
Q_DECLARE_METATYPE(std::optional<QChar>)
Q_DECLARE_METATYPE(std::optional<quaderfall::Zug>)

class TestTasten : public QObject {
    Q_OBJECT

private slots:
    void getippt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<std::optional<QChar>>("zeichen");
        const auto keins = std::optional<QChar>();
        // Holds a value, U+0000, and so differs from `keins`, which holds none; comparing the
        // optionals tells the two apart.
        const auto verschluckt = std::optional<QChar>(QChar());
        QTest::newRow("digit") << "4" << Qt::KeyboardModifiers() << std::optional(QChar('4'));
        // A single modifier is a plain enum value and has to be wrapped, because << checks each
        // value against its column's type.
        QTest::newRow("keypad digit")
            << "6" << Qt::KeyboardModifiers(Qt::KeypadModifier) << std::optional(QChar('6'));
        QTest::newRow("Shift letter")
            << "A" << Qt::KeyboardModifiers(Qt::ShiftModifier) << std::optional(QChar('A'));
        QTest::newRow("no text (cursor key)") << "" << Qt::KeyboardModifiers() << keins;
        QTest::newRow("Delete's DEL") << "\x7f" << Qt::KeyboardModifiers() << keins;
        QTest::newRow("Ctrl+digit") << "1" << Qt::KeyboardModifiers(Qt::ControlModifier) << keins;
        // Ctrl does not rule out every character: control character 8 comes through, while the
        // digit in the row above does not.
        QTest::newRow("Ctrl+H is Backspace")
            << "\x08" << Qt::KeyboardModifiers(Qt::ControlModifier) << std::optional(QChar(8));
        QTest::newRow("Alt+digit") << "3" << Qt::KeyboardModifiers(Qt::AltModifier) << verschluckt;
        QTest::newRow("Ctrl+Alt+digit") << "3" << (Qt::ControlModifier | Qt::AltModifier) << keins;
        QTest::newRow("first of several")
            << "ab" << Qt::KeyboardModifiers() << std::optional(QChar('a'));
    }

    void getippt() {
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(std::optional<QChar>, zeichen);
        QCOMPARE(getipptesZeichen(text, modifiers), zeichen);
    }

    void zuege_data() {
        QTest::addColumn<QChar>("zeichen");
        QTest::addColumn<std::optional<Zug>>("zug");
        const auto keiner = std::optional<Zug>();
        QTest::newRow("1") << QChar('1') << std::optional(Zug::NachLinks);
        QTest::newRow("2") << QChar('2') << std::optional(Zug::FreierFall);
        QTest::newRow("3") << QChar('3') << std::optional(Zug::NachRechts);
        QTest::newRow("4") << QChar('4') << std::optional(Zug::Linksdrehung);
        QTest::newRow("5") << QChar('5') << std::optional(Zug::SteinHalten);
        QTest::newRow("6") << QChar('6') << std::optional(Zug::Rechtsdrehung);
        QTest::newRow("0") << QChar('0') << keiner;
        QTest::newRow("7") << QChar('7') << keiner;
        QTest::newRow("a") << QChar('a') << keiner;
        QTest::newRow("blank") << QChar(' ') << keiner;
        QTest::newRow("U+0000") << QChar() << keiner;
        // U+FF11 has the digit value 1 in Unicode, so this row fails if moves are looked up by
        // digit value.
        QTest::newRow("fullwidth 1") << QChar(0xff11) << keiner;
    }

    void zuege() {
        QFETCH(QChar, zeichen);
        QFETCH(std::optional<Zug>, zug);
        QCOMPARE(zugFuer(zeichen), zug);
    }
};

QTEST_GUILESS_MAIN(TestTasten)
#include "tst_tasten.moc"
