// Which character a key types for the game: the text of the key event with its modifiers.

#include "app/tasten.h"

#include <QTest>

using namespace quaderfall;

Q_DECLARE_METATYPE(std::optional<QChar>)

class TestTasten : public QObject {
    Q_OBJECT

private slots:
    void getippt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<std::optional<QChar>>("zeichen");
        const auto keins = std::optional<QChar>();
        const auto verschluckt = std::optional<QChar>(QChar());
        QTest::newRow("digit") << "4" << Qt::KeyboardModifiers() << std::optional(QChar('4'));
        QTest::newRow("keypad digit")
            << "6" << Qt::KeyboardModifiers(Qt::KeypadModifier) << std::optional(QChar('6'));
        QTest::newRow("Shift letter")
            << "A" << Qt::KeyboardModifiers(Qt::ShiftModifier) << std::optional(QChar('A'));
        QTest::newRow("no text (cursor key)") << "" << Qt::KeyboardModifiers() << keins;
        QTest::newRow("Delete's DEL") << "\x7f" << Qt::KeyboardModifiers() << keins;
        QTest::newRow("Ctrl+digit") << "1" << Qt::KeyboardModifiers(Qt::ControlModifier) << keins;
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
};

QTEST_GUILESS_MAIN(TestTasten)
#include "tst_tasten.moc"
