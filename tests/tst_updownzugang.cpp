// The up-down control as a screen reader and a keyboard player meet it: a spin button with its
// name, value and limits, set and stepped as its arrows step it, told to the bus at each change,
// and reached by Tab but never by a click.

#include "widgets/updown.h"
#include "zugangshilfe.h"

#include <QAccessibleValueInterface>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace quaderfall;
using quaderfall::test::Zuhoerer;

namespace {

// An up-down in a group box, as the window places its two.
struct Auswahl {
    QGroupBox rahmen;
    UpDown* updown;

    Auswahl(const QString& titel, int min, int max, int start, bool wrap)
        : rahmen(titel), updown(new UpDown(min, max, start, wrap, &rahmen)) {
        rahmen.resize(89, 49);
        updown->setGeometry(40, 16, 41, 25);
    }
    QAccessibleInterface* zugang() const { return QAccessible::queryAccessibleInterface(updown); }
    QAccessibleValueInterface* wert() const { return zugang()->valueInterface(); }
};

} // namespace

class TestUpDownZugang : public QObject {
    Q_OBJECT

private slots:
    void spinButtonMitGrenzen_data() {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::newRow("width") << "Breite" << 4 << 25 << 16;
        QTest::newRow("barriers") << "Barrieren" << 0 << 20 << 0;
    }

    void spinButtonMitGrenzen() {
        QFETCH(QString, titel);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        Auswahl a(titel, min, max, start, false);
        QAccessibleInterface* zugang = a.zugang();
        QVERIFY(zugang);
        QCOMPARE(zugang->role(), QAccessible::SpinBox);
        QCOMPARE(zugang->text(QAccessible::Name), titel);
        QCOMPARE(zugang->text(QAccessible::Value), QString::number(start));
        QVERIFY(a.wert());
        QCOMPARE(a.wert()->currentValue().toInt(), start);
        QCOMPARE(a.wert()->minimumValue().toInt(), min);
        QCOMPARE(a.wert()->maximumValue().toInt(), max);
        QCOMPARE(a.wert()->minimumStepSize().toInt(), 1);
        QVERIFY(zugang->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::increaseAction()));
        // The arrows are buttons that say which way they go.
        QCOMPARE(zugang->childCount(), 2);
        QStringList pfeile;
        for (int i = 0; i < zugang->childCount(); ++i) {
            QCOMPARE(zugang->child(i)->role(), QAccessible::PushButton);
            pfeile << zugang->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(pfeile, QStringList({"kleiner", "größer"}));
    }

    void wertSetzen_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("ziel");
        QTest::addColumn<int>("ende");
        QTest::addColumn<int>("klicks");
        QTest::newRow("width 20") << 4 << 25 << 16 << false << 20 << 20 << 1;
        QTest::newRow("width 99 clamped") << 4 << 25 << 16 << false << 99 << 25 << 1;
        QTest::newRow("width -3 clamped") << 4 << 25 << 16 << false << -3 << 4 << 1;
        QTest::newRow("width past the top") << 4 << 25 << 25 << false << 26 << 25 << 0;
        QTest::newRow("width unchanged") << 4 << 25 << 16 << false << 16 << 16 << 0;
        QTest::newRow("barriers a step past 20") << 0 << 20 << 20 << true << 21 << 0 << 1;
        QTest::newRow("barriers a step below 0") << 0 << 20 << 0 << true << -1 << 20 << 1;
        QTest::newRow("barriers far past 20") << 0 << 20 << 10 << true << 21 << 20 << 1;
        QTest::newRow("barriers 5") << 0 << 20 << 0 << true << 5 << 5 << 1;
    }

    // A value set through the bus goes as the arrows go: one click after the change.
    void wertSetzen() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(bool, wrap);
        QFETCH(int, ziel);
        QFETCH(int, ende);
        QFETCH(int, klicks);
        Auswahl a(QStringLiteral("Wahl"), min, max, start, wrap);
        QList<int> gesehen;
        connect(a.updown, &UpDown::clicked, this, [&] { gesehen << a.updown->position(); });
        a.wert()->setCurrentValue(ziel);
        QCOMPARE(a.updown->position(), ende);
        QCOMPARE(gesehen, klicks ? QList<int>{ende} : QList<int>{});
    }

    void aktionen() {
        Auswahl a(QStringLiteral("Barrieren"), 0, 20, 0, true);
        QSignalSpy klicks(a.updown, &UpDown::clicked);
        QAccessibleActionInterface* aktion = a.zugang()->actionInterface();
        aktion->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(a.updown->position(), 20);
        aktion->doAction(QAccessibleActionInterface::increaseAction());
        aktion->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(a.updown->position(), 1);
        QCOMPARE(klicks.count(), 3);
    }

    // Disabled, as during a game: the bus can neither set nor step it.
    void gesperrt() {
        Auswahl a(QStringLiteral("Breite"), 4, 25, 16, false);
        a.updown->setEnabled(false);
        QSignalSpy klicks(a.updown, &UpDown::clicked);
        QVERIFY(a.zugang()->state().disabled);
        a.wert()->setCurrentValue(20);
        a.zugang()->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(a.updown->position(), 16);
        QCOMPARE(klicks.count(), 0);
    }

    // Each change, from an arrow, a key, the bus or the code, is told with its new value; a
    // step that changes nothing tells nothing.
    void aenderungenGemeldet() {
        Auswahl a(QStringLiteral("Breite"), 4, 25, 24, false);
        a.updown->setFocusPolicy(Qt::TabFocus);
        a.rahmen.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.rahmen));
        a.updown->setFocus();
        Zuhoerer zuhoerer;
        QTest::mouseClick(a.updown->rechterPfeil(), Qt::LeftButton);
        QTest::keyClick(a.updown, Qt::Key_Up);
        QTest::keyClick(a.updown, Qt::Key_Down);
        a.wert()->setCurrentValue(20);
        a.updown->setPosition(7);
        QList<int> werte;
        for (const auto& g : zuhoerer.von(a.updown, QAccessible::ValueChanged))
            werte << g.wert.toInt();
        QCOMPARE(werte, QList<int>({25, 24, 20, 7}));
    }

    void tasten_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("ende");
        QTest::newRow("Up") << 16 << false << int(Qt::Key_Up) << 17;
        QTest::newRow("Right") << 16 << false << int(Qt::Key_Right) << 17;
        QTest::newRow("Down") << 16 << false << int(Qt::Key_Down) << 15;
        QTest::newRow("Left") << 16 << false << int(Qt::Key_Left) << 15;
        QTest::newRow("Home") << 16 << false << int(Qt::Key_Home) << 4;
        QTest::newRow("End") << 16 << false << int(Qt::Key_End) << 25;
        QTest::newRow("Up at the top") << 25 << false << int(Qt::Key_Up) << 25;
        QTest::newRow("Down wraps") << 4 << true << int(Qt::Key_Down) << 25;
        QTest::newRow("a letter") << 16 << false << int(Qt::Key_A) << 16;
    }

    // With the focus from Tab, the cursor keys step as a spin button's do.
    void tasten() {
        QFETCH(int, start);
        QFETCH(bool, wrap);
        QFETCH(int, taste);
        QFETCH(int, ende);
        Auswahl a(QStringLiteral("Breite"), 4, 25, start, wrap);
        a.updown->setFocusPolicy(Qt::TabFocus);
        a.rahmen.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.rahmen));
        QTest::keyClick(&a.rahmen, Qt::Key_Tab);
        QVERIFY(a.updown->hasFocus());
        QSignalSpy klicks(a.updown, &UpDown::clicked);
        QTest::keyClick(a.updown, Qt::Key(taste));
        QCOMPARE(a.updown->position(), ende);
        QCOMPARE(klicks.count(), ende != start ? 1 : 0);
    }

    // Tab may reach it, a click never focuses it; the focus shows as a frame around it, which a
    // player who never presses Tab never sees.
    void fokusNurMitTab() {
        Auswahl a(QStringLiteral("Breite"), 4, 25, 16, false);
        a.updown->setFocusPolicy(Qt::TabFocus);
        auto* nachbar = new QLineEdit(&a.rahmen);
        nachbar->setGeometry(2, 16, 30, 25);
        a.rahmen.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.rahmen));
        nachbar->setFocus();
        const QImage ohne = a.rahmen.grab().toImage();
        QTest::mouseClick(a.updown->rechterPfeil(), Qt::LeftButton);
        QVERIFY(nachbar->hasFocus());
        if (auto* rahmen = a.rahmen.findChild<QFocusFrame*>())
            QVERIFY(!rahmen->isVisible());
        QCOMPARE(a.updown->position(), 17);
        QTest::keyClick(&a.rahmen, Qt::Key_Tab);
        QVERIFY(a.updown->hasFocus());
        auto* rahmen = a.rahmen.findChild<QFocusFrame*>();
        QVERIFY(rahmen && rahmen->isVisible());
        QVERIFY(rahmen->geometry().contains(a.updown->geometry()));
        QVERIFY(rahmen->geometry() != a.updown->geometry());
        // The frame is drawn in the pixels around the control.
        const QImage mit = a.rahmen.grab().toImage();
        const QPoint links = a.updown->geometry().topLeft() + QPoint(-1, 10);
        QVERIFY(mit.pixel(links) != ohne.pixel(links));
        a.updown->clearFocus();
        QVERIFY(!rahmen->isVisible());
    }
};

QTEST_MAIN(TestUpDownZugang)
#include "tst_updownzugang.moc"
