// The window as a screen reader and a player without a mouse meet it, without a bus: every
// control's role and name, the two selectors read and set through their value, the events a
// screen reader hears, Tab round the window, the cursor keys on a selector and F1 for the help.

#include "fensterfixture.h"
#include "widgets/updown.h"
#include "zugangshilfe.h"

#include <QAccessibleValueInterface>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace quaderfall;
using quaderfall::test::TestFenster;
using quaderfall::test::Zuhoerer;

namespace {

QAccessibleInterface* zugang(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QAccessibleValueInterface* wert(QObject* o) {
    return zugang(o)->valueInterface();
}

// Every node below `wurzel`, depth first.
QList<QAccessibleInterface*> knoten(QAccessibleInterface* wurzel) {
    QList<QAccessibleInterface*> alle{wurzel};
    for (int i = 0; i < wurzel->childCount(); ++i)
        alle << knoten(wurzel->child(i));
    return alle;
}

} // namespace

class TestZugang : public QObject {
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void rollenUndNamen_data() {
        QTest::addColumn<QString>("steuerung");
        QTest::addColumn<QAccessible::Role>("rolle");
        QTest::addColumn<QString>("name");
        QTest::newRow("window") << "form" << QAccessible::Window << "Quaderfall";
        QTest::newRow("Start") << "StartButton" << QAccessible::PushButton << "Start";
        QTest::newRow("Stopp") << "StopButton" << QAccessible::PushButton << "Stopp";
        QTest::newRow("help") << "HelpSpeedButton" << QAccessible::PushButton << "Hilfe";
        QTest::newRow("name") << "NameEdit" << QAccessible::EditableText << "Dein Name:";
        QTest::newRow("score") << "PunkteLabel" << QAccessible::StaticText << "Punkte 000000";
        QTest::newRow("level") << "LevelLabel" << QAccessible::StaticText << "Level 001";
        QTest::newRow("table") << "BestenListBox" << QAccessible::List << "Top 5 Breite 16";
        QTest::newRow("help list") << "HelpListBox" << QAccessible::List << "Hilfetext";
        QTest::newRow("field") << "SpielfeldPaintBox" << QAccessible::Canvas << "Spielfeld";
        QTest::newRow("width") << "BreiteUpDown" << QAccessible::SpinBox << "Breite";
        QTest::newRow("barriers") << "BarrierenUpDown" << QAccessible::SpinBox << "Barrieren";
    }

    void rollenUndNamen() {
        QFETCH(QString, steuerung);
        QFETCH(QAccessible::Role, rolle);
        QFETCH(QString, name);
        TestFenster f;
        const std::map<QString, QObject*> w = {
            {"form", f.form.get()},
            {"StartButton", f->StartButton},
            {"StopButton", f->StopButton},
            {"HelpSpeedButton", f->HelpSpeedButton},
            {"NameEdit", f->NameEdit},
            {"PunkteLabel", f->PunkteLabel},
            {"LevelLabel", f->LevelLabel},
            {"BestenListBox", f->BestenListBox},
            {"HelpListBox", f->HelpListBox},
            {"SpielfeldPaintBox", f->SpielfeldPaintBox},
            {"BreiteUpDown", f->BreiteUpDown},
            {"BarrierenUpDown", f->BarrierenUpDown},
        };
        QAccessibleInterface* z = zugang(w.at(steuerung));
        QVERIFY(z);
        QCOMPARE(z->role(), rolle);
        QCOMPARE(z->text(QAccessible::Name), name);
    }

    // No button of the window is read as just "button"; the name box is labelled by its
    // caption; the help button says what it does.
    void nichtsNamenlos() {
        TestFenster f;
        int knoepfe = 0;
        for (QAccessibleInterface* k : knoten(zugang(f.form.get()))) {
            if (k->role() != QAccessible::PushButton)
                continue;
            ++knoepfe;
            QVERIFY2(!k->text(QAccessible::Name).isEmpty(), qPrintable(k->object()->objectName()));
        }
        QCOMPARE(knoepfe, 7);
        QCOMPARE(f->Label3->buddy(), f->NameEdit);
        const auto beschriftet = zugang(f->NameEdit)->relations(QAccessible::Label);
        QCOMPARE(beschriftet.size(), 1);
        QCOMPARE(beschriftet.first().first->object(), f->Label3);
        QVERIFY(!zugang(f->HelpSpeedButton)->text(QAccessible::Description).isEmpty());
    }

    void werte_data() {
        QTest::addColumn<bool>("breite");
        QTest::addColumn<int>("jetzt");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("width") << true << 16 << 4 << 25;
        QTest::newRow("barriers") << false << 0 << 0 << 20;
    }

    void werte() {
        QFETCH(bool, breite);
        QFETCH(int, jetzt);
        QFETCH(int, min);
        QFETCH(int, max);
        TestFenster f;
        QAccessibleValueInterface* w = wert(breite ? f->BreiteUpDown : f->BarrierenUpDown);
        QVERIFY(w);
        QCOMPARE(w->currentValue().toInt(), jetzt);
        QCOMPARE(w->minimumValue().toInt(), min);
        QCOMPARE(w->maximumValue().toInt(), max);
        QCOMPARE(w->minimumStepSize().toInt(), 1);
    }

    // The width set through the bus runs the width's handler once, as a click does: the window
    // widens, the table follows and is named anew, the help goes; past the limit it stops at 25.
    void breiteUeberDenBus() {
        TestFenster f;
        Zuhoerer zuhoerer;
        f->HelpSpeedButtonClick();
        QSignalSpy klicks(f->BreiteUpDown, &UpDown::clicked);
        wert(f->BreiteUpDown)->setCurrentValue(20);
        QCOMPARE(klicks.count(), 1);
        QCOMPARE(f.spiel().Breite, 20u);
        QCOMPARE(f->size(), QSize(464 + 80, 540));
        QCOMPARE(f->BreiteLabel->text(), QStringLiteral("20"));
        QCOMPARE(f->BestenGroupBox->title(), QStringLiteral("Top 5 Breite 20"));
        QCOMPARE(zugang(f->BestenListBox)->text(QAccessible::Name),
                 QStringLiteral("Top 5 Breite 20"));
        QVERIFY(f->HelpListBox->isHidden());
        QCOMPARE(zuhoerer.von(f->BreiteUpDown, QAccessible::ValueChanged).size(), 1);
        QCOMPARE(zuhoerer.von(f->BreiteUpDown, QAccessible::ValueChanged).first().wert.toInt(), 20);
        QVERIFY(!zuhoerer.von(f->BestenListBox, QAccessible::NameChanged).isEmpty());
        wert(f->BreiteUpDown)->setCurrentValue(99);
        QCOMPARE(f.spiel().Breite, 25u);
        QCOMPARE(f->size(), QSize(464 + 180, 540));
        QCOMPARE(klicks.count(), 2);
    }

    void barrierenUeberDenBus() {
        TestFenster f;
        QAccessibleValueInterface* w = wert(f->BarrierenUpDown);
        w->setCurrentValue(-1);
        QCOMPARE(f.spiel().Barrieren, 20u);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("20"));
        w->setCurrentValue(21);
        QCOMPARE(f.spiel().Barrieren, 0u);
        w->setCurrentValue(5);
        QCOMPARE(f.spiel().Barrieren, 5u);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("05"));
    }

    // Score and level are read with their captions, and the bus hears when they change.
    void punkteMitTitel() {
        TestFenster f;
        Zuhoerer zuhoerer;
        f->StartButtonClick();
        for (int i = 0; i < 40 && f.spiel().Punkte == 0; ++i)
            f->FallTimerTimer();
        QVERIFY(f.spiel().Punkte > 0);
        const QString name =
            QStringLiteral("Punkte %1").arg(f.spiel().Punkte, 6, 10, QLatin1Char('0'));
        QCOMPARE(zugang(f->PunkteLabel)->text(QAccessible::Name), name);
        QCOMPARE(f->PunkteLabel->text(), name.mid(7));
        QVERIFY(!zuhoerer.von(f->PunkteLabel, QAccessible::NameChanged).isEmpty());
        f->StopButtonClick();
    }

    // During a game the selectors are disabled for the bus as for the mouse.
    void imSpielGesperrt() {
        TestFenster f;
        f->StartButtonClick();
        for (UpDown* u : {f->BreiteUpDown, f->BarrierenUpDown}) {
            QVERIFY(zugang(u)->state().disabled);
            wert(u)->setCurrentValue(u->position() + 3);
            zugang(u)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        }
        QCOMPARE(f.spiel().Breite, 16u);
        QCOMPARE(f.spiel().Barrieren, 0u);
        f->StopButtonClick();
    }

    // Tab goes round the window in its order and stops at both selectors, where the cursor
    // keys and Home and End set them.
    void tabUndPfeiltasten() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QList<QWidget*> folge = {f->NameEdit, f->BreiteUpDown, f->BarrierenUpDown,
                                       f->BestenListBox, f->StartButton};
        for (QWidget* naechster : folge) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), naechster);
        }
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->BreiteUpDown);
        QTest::keyClick(f->BreiteUpDown, Qt::Key_Up);
        QTest::keyClick(f->BreiteUpDown, Qt::Key_Up);
        QCOMPARE(f.spiel().Breite, 18u);
        QCOMPARE(f->size(), QSize(464 + 40, 540));
        QTest::keyClick(f->BreiteUpDown, Qt::Key_End);
        QCOMPARE(f.spiel().Breite, 25u);
        QTest::keyClick(f->BreiteUpDown, Qt::Key_Home);
        QCOMPARE(f.spiel().Breite, 4u);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.spiel().Barrieren, 20u);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("20"));
        // The digits still belong to the name box and the game, not to a selector.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(f.spiel().Barrieren, 20u);
    }

    // A click on an arrow leaves the focus where it is, so the cursor keys then move nothing.
    void klickNimmtKeinenFokus() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->NameEdit->setFocus();
        QTest::mouseClick(f->BreiteUpDown->rechterPfeil(), Qt::LeftButton);
        QTest::mouseClick(f->BarrierenUpDown->linkerPfeil(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f->NameEdit);
        for (auto taste :
             {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(QApplication::focusWidget(), taste);
        QCOMPARE(f.spiel().Breite, 17u);
        QCOMPARE(f.spiel().Barrieren, 20u);
    }

    // F1 opens and closes the help as its button does, and does nothing while the button is
    // disabled, during a game.
    void f1() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::mouseClick(f->BreiteUpDown->rechterPfeil(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(!f->HelpListBox->isHidden());
        QCOMPARE(f.spiel().Breite, 16u);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(f->HelpListBox->isHidden());
        f->StartButtonClick();
        QTest::keyClick(f.form.get(), Qt::Key_F1);
        QVERIFY(f->HelpListBox->isHidden());
        f->StopButtonClick();
    }
};

QTEST_MAIN(TestZugang)
#include "tst_zugang.moc"
