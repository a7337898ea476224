// The horizontal up-down control behind both selectors.

#include "widgets/updown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace quaderfall;

// Drives the control with simulated mouse and key events and watches two things side by side: the
// position it holds and the clicked signals it sends. A step by mouse must store the new position
// first and then send one signal. A step stopped at a limit, or a position set from code, sends
// none. Each test builds its own control, so no state passes between them.
class TestUpDown : public QObject {
    Q_OBJECT

private slots:
    void schritte_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<int>("ende");
        QTest::addColumn<int>("klicks");
        QTest::newRow("up") << 4 << 25 << 16 << false << 1 << 17 << 1;
        QTest::newRow("down") << 4 << 25 << 16 << false << -1 << 15 << 1;
        QTest::newRow("up at the top") << 4 << 25 << 25 << false << 1 << 25 << 0;
        QTest::newRow("down at the bottom") << 4 << 25 << 4 << false << -1 << 4 << 0;
        // With wrap, a step past one limit lands on the other and counts as a change: 20 up gives
        // 0, 0 down gives 20.
        QTest::newRow("wrap up") << 0 << 20 << 20 << true << 1 << 0 << 1;
        QTest::newRow("wrap down") << 0 << 20 << 0 << true << -1 << 20 << 1;
    }

    // A click on an arrow: one event after the position changed, none when nothing changed.
    void schritte() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(bool, wrap);
        QFETCH(int, richtung);
        QFETCH(int, ende);
        QFETCH(int, klicks);
        UpDown updown(min, max, start, wrap);
        updown.resize(41, 25);
        // -1 lies outside both ranges in the table, so a handler that never ran cannot pass for
        // one that saw the right position.
        int gesehen = -1;
        QSignalSpy spion(&updown, &UpDown::clicked);
        // Reads the position inside the signal: if the signal came before the new value was
        // stored, gesehen would hold the old one.
        connect(&updown, &UpDown::clicked, this, [&] { gesehen = updown.position(); });
        QTest::mouseClick(richtung > 0 ? updown.rechterPfeil() : updown.linkerPfeil(),
                          Qt::LeftButton);
        QCOMPARE(updown.position(), ende);
        QCOMPARE(spion.count(), klicks);
        if (klicks)
            QCOMPARE(gesehen, ende);
    }

    // The step comes with the press; letting go, over the arrow or off it, adds none.
    void schrittBeimDruecken() {
        UpDown updown(4, 25, 16, false);
        updown.resize(41, 25);
        QSignalSpy spion(&updown, &UpDown::clicked);
        QTest::mousePress(updown.rechterPfeil(), Qt::LeftButton);
        QCOMPARE(updown.position(), 17);
        QCOMPARE(spion.count(), 1);
        QTest::mouseRelease(updown.rechterPfeil(), Qt::LeftButton);
        QTest::mousePress(updown.linkerPfeil(), Qt::LeftButton);
        // The point (-30, 5) lies left of the arrow, so this release misses it; the step from 17
        // to 16 must stand all the same.
        QTest::mouseRelease(updown.linkerPfeil(), Qt::LeftButton, {}, QPoint(-30, 5));
        QCOMPARE(updown.position(), 16);
        QCOMPARE(spion.count(), 2);
    }

    void positionAusDemCodeMeldetNichts() {
        UpDown updown(4, 25, 16, false);
        QSignalSpy spion(&updown, &UpDown::clicked);
        updown.setPosition(20);
        QCOMPARE(updown.position(), 20);
        QCOMPARE(spion.count(), 0);
    }

    void pfeiltastenBewegenNichts() {
        UpDown updown(4, 25, 16, false);
        updown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&updown));
        QCOMPARE(updown.focusPolicy(), Qt::NoFocus);
        QCOMPARE(updown.linkerPfeil()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(updown.rechterPfeil()->focusPolicy(), Qt::NoFocus);
        QSignalSpy spion(&updown, &UpDown::clicked);
        // Neither the control nor its arrows can hold the focus, so keys reach them only if
        // sent straight to the control.
        for (auto taste : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Space})
            QTest::keyClick(&updown, taste);
        QCOMPARE(updown.position(), 16);
        // Two keys one way and two the other would cancel out to 16 even if they stepped; the
        // signal count catches that.
        QCOMPARE(spion.count(), 0);
    }

    // Held down, the arrow repeats in steps of exactly 1, one event each.
    void gehaltenJeEinSchritt() {
        UpDown updown(0, 100, 0, false);
        updown.resize(41, 25);
        updown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&updown));
        QList<int> positionen;
        connect(&updown, &UpDown::clicked, this, [&] { positionen << updown.position(); });
        QTest::mousePress(updown.rechterPfeil(), Qt::LeftButton);
        // Waits for three events, not for a fixed time. The press gives the first, and more may
        // come before the release, so the checks below use the list's actual size.
        QTRY_VERIFY_WITH_TIMEOUT(positionen.size() >= 3, 3000);
        QTest::mouseRelease(updown.rechterPfeil(), Qt::LeftButton);
        for (int i = 0; i < positionen.size(); ++i)
            QCOMPARE(positionen[i], i + 1);
        // From 0 in steps of 1 the position equals the number of events; a step without a signal
        // would make it larger.
        QCOMPARE(updown.position(), positionen.size());
    }
};

QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"
