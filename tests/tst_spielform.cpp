// The window under the offscreen platform: its controls, a game driven through its handlers,
// the keys, the field width, the help and the highscore list.

#include "assets/bilder.h"
#include "dateihilfen.h"
#include "fensterfixture.h"
#include "widgets/panel.h"
#include "widgets/updown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <sys/stat.h>

using namespace quaderfall;
using quaderfall::test::gewaehlt;
using quaderfall::test::TestFenster;

namespace {

QStringList zeilen(const QListWidget* liste) {
    QStringList z;
    for (int i = 0; i < liste->count(); ++i)
        z << liste->item(i)->text();
    return z;
}

void klicken(UpDown* updown, int richtung, int mal = 1) {
    for (int i = 0; i < mal; ++i)
        QTest::mouseClick(richtung > 0 ? updown->rechterPfeil() : updown->linkerPfeil(),
                          Qt::LeftButton);
}

// Fills rows 2 to 25 but column 1 so that no row is full and no new piece fits.
void feldVoll(Spiel& s) {
    for (std::uint32_t c = 1; c <= s.Breite; ++c)
        for (std::uint32_t r = 1; r <= Spiel::Hoehe; ++r)
            s.Spielfeld[c][r] = c > 1;
}

} // namespace

class TestSpielform : public QObject {
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void steuerelemente_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometrie");
        QTest::newRow("Label3") << "Label3" << QRect(8, 248, 56, 13);
        QTest::newRow("HelpSpeedButton") << "HelpSpeedButton" << QRect(77, 260, 25, 25);
        QTest::newRow("StartButton") << "StartButton" << QRect(32, 412, 54, 54);
        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 89, 113);
        QTest::newRow("PunkteLabel") << "PunkteLabel" << QRect(16, 76, 54, 20);
        QTest::newRow("Label1") << "Label1" << QRect(16, 52, 54, 20);
        QTest::newRow("Label2") << "Label2" << QRect(8, 12, 41, 20);
        QTest::newRow("LevelLabel") << "LevelLabel" << QRect(56, 12, 27, 20);
        QTest::newRow("Bevel1") << "Bevel1" << QRect(2, 40, 85, 2);
        QTest::newRow("SpielPanel") << "SpielPanel" << QRect(112, 8, 340, 521);
        QTest::newRow("SpielfeldPaintBox") << "SpielfeldPaintBox" << QRect(7, 8, 322, 502);
        QTest::newRow("HelpListBox") << "HelpListBox" << QRect(29, 64, 281, 401);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 296, 89, 49);
        QTest::newRow("BreiteLabel") << "BreiteLabel" << QRect(14, 18, 18, 20);
        QTest::newRow("BreiteUpDown") << "BreiteUpDown" << QRect(40, 16, 41, 25);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(8, 352, 89, 49);
        QTest::newRow("BarrierenLabel") << "BarrierenLabel" << QRect(14, 18, 18, 20);
        QTest::newRow("BarrierenUpDown") << "BarrierenUpDown" << QRect(40, 16, 41, 25);
        QTest::newRow("StopButton") << "StopButton" << QRect(24, 475, 54, 54);
        QTest::newRow("NameEdit") << "NameEdit" << QRect(8, 264, 57, 21);
        QTest::newRow("BestenGroupBox") << "BestenGroupBox" << QRect(8, 136, 89, 102);
        QTest::newRow("BestenListBox") << "BestenListBox" << QRect(2, 15, 85, 84);
    }

    void steuerelemente() {
        QFETCH(QString, name);
        QFETCH(QRect, geometrie);
        TestFenster f;
        const std::map<QString, QWidget*> w = {
            {"Label3", f->Label3},
            {"HelpSpeedButton", f->HelpSpeedButton},
            {"StartButton", f->StartButton},
            {"Panel1", f->Panel1},
            {"PunkteLabel", f->PunkteLabel},
            {"Label1", f->Label1},
            {"Label2", f->Label2},
            {"LevelLabel", f->LevelLabel},
            {"Bevel1", f->Bevel1},
            {"SpielPanel", f->SpielPanel},
            {"SpielfeldPaintBox", f->SpielfeldPaintBox},
            {"HelpListBox", f->HelpListBox},
            {"GroupBox1", f->GroupBox1},
            {"BreiteLabel", f->BreiteLabel},
            {"BreiteUpDown", f->BreiteUpDown},
            {"GroupBox2", f->GroupBox2},
            {"BarrierenLabel", f->BarrierenLabel},
            {"BarrierenUpDown", f->BarrierenUpDown},
            {"StopButton", f->StopButton},
            {"NameEdit", f->NameEdit},
            {"BestenGroupBox", f->BestenGroupBox},
            {"BestenListBox", f->BestenListBox},
        };
        QCOMPARE(w.at(name)->geometry(), geometrie);
    }

    void startzustand() {
        TestFenster f;
        QCOMPARE(f->size(), QSize(464, 540));
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(f->windowTitle().startsWith(QStringLiteral("Quaderfall") + QString(26, ' ')));
        QVERIFY(f->windowTitle().size() > 36 && f->windowTitle()[36] != ' ');
        QVERIFY(!(f->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f->PunkteLabel->text(), QStringLiteral("000000"));
        QCOMPARE(f->LevelLabel->text(), QStringLiteral("001"));
        QCOMPARE(f->BreiteLabel->text(), QStringLiteral("16"));
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("00"));
        QCOMPARE(f->BestenGroupBox->title(), QStringLiteral("Top 5 Breite 16"));
        QCOMPARE(f->GroupBox1->title(), QStringLiteral("Breite"));
        QCOMPARE(f->GroupBox2->title(), QStringLiteral("Barrieren"));
        QCOMPARE(f->Label3->text(), QStringLiteral("Dein Name:"));
        QCOMPARE(f->NameEdit->text(), QStringLiteral("Rav-Udi"));
        QCOMPARE(f->spielerName(), QStringLiteral("Rav-Udi"));
        QCOMPARE(f->StartButton->text(), QStringLiteral("Start"));
        QCOMPARE(f->StopButton->text(), QStringLiteral("Stopp"));
        QVERIFY(f->StartButton->isEnabled());
        QVERIFY(!f->StopButton->isEnabled());
        QVERIFY(f->HelpSpeedButton->isEnabled());
        QVERIFY(f->HelpListBox->isHidden());
        QCOMPARE(f->HelpListBox->count(), 47);
        QCOMPARE(f->HelpListBox->item(0)->text(),
                 QStringLiteral("     Quaderfall  v" QUADERFALL_VERSION));
        QCOMPARE(f->HelpListBox->item(17)->text(),
                 QStringLiteral("Für jeden Fallschritt gibt es "));
        QCOMPARE(zeilen(f->BestenListBox), QStringList(5, QStringLiteral("000000 Kaffee  ")));
        QVERIFY(!f->FallTimer.isActive());
        QVERIFY(!f->LoeschTimer.isActive());
        QVERIFY(f->DemoTimer.isActive());
        QCOMPARE(f->DemoTimer.interval(), 800);
        QCOMPARE(f->BreiteUpDown->position(), 16);
        QCOMPARE(f->BarrierenUpDown->position(), 0);
        // Tab order: Start, Stopp, the name.
        QVERIFY(f->StartButton->nextInFocusChain() == f->StopButton);
        QVERIFY(f->StopButton->nextInFocusChain() == f->NameEdit);
        QCOMPARE(f->BestenListBox->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Exactly five rows of 16 pixels show; the help shows 19 whole rows of 20.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QCOMPARE(f->BestenListBox->visualItemRect(f->BestenListBox->item(4)).bottom(), 79);
        QCOMPARE(f->BestenListBox->viewport()->height(), 80);
        QCOMPARE(f->HelpListBox->visualItemRect(f->HelpListBox->item(0)).height(), 20);
        QCOMPARE(f->HelpListBox->viewport()->height() / 20, 19);
        // The field's controls are placed from the inside of the panel's border line: a line of
        // silver lies between the inner bevel and the field.
        QCOMPARE(f->SpielfeldPaintBox->mapTo(f.form.get(), QPoint()), QPoint(120, 17));
        QCOMPARE(f->HelpListBox->mapTo(f.form.get(), QPoint()), QPoint(142, 73));
        const QImage fenster = f->grab().toImage();
        QCOMPARE(QColor(fenster.pixel(118, 200)), QColor(Qt::white));
        QCOMPARE(QColor(fenster.pixel(119, 200)), QColor(Feldfarbe));
    }

    // A game through the handlers: Start, the first piece at the first tick, one point per
    // row, the end of the game when no piece fits, and the score in the list.
    void spielDurchDieHandler() {
        TestFenster f;
        f->StartButtonClick();
        QVERIFY(!f->StartButton->isEnabled());
        QVERIFY(f->StopButton->isEnabled());
        QVERIFY(!f->HelpSpeedButton->isEnabled());
        QVERIFY(!f->BreiteUpDown->isEnabled());
        QVERIFY(!f->BarrierenUpDown->isEnabled());
        QVERIFY(!f->DemoTimer.isActive());
        QVERIFY(f->FallTimer.isActive());
        QCOMPARE(f->FallTimer.interval(), 500);
        QCOMPARE(f->FallTimer.timerType(), Qt::PreciseTimer);

        f.folge = {8, 4};
        f->FallTimerTimer();
        QCOMPARE(f->PunkteLabel->text(), QStringLiteral("000001"));
        f->FallTimerTimer();
        QCOMPARE(f->PunkteLabel->text(), QStringLiteral("000002"));
        // What the paint box shows is the screen image.
        QCoreApplication::processEvents();
        const QImage gezeigt =
            f->SpielfeldPaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(gezeigt.pixel(110, 50), f.feld().bildschirm().pixel(110, 50));
        QVERIFY(f.feld().bildschirm().pixel(110, 50) != Feldfarbe);

        f.uhr += 60001;
        f->FallTimerTimer();
        QCOMPARE(f->LevelLabel->text(), QStringLiteral("002"));
        QCOMPARE(f->FallTimer.interval(), 450);

        f.spiel().SteinFaellt = false;
        feldVoll(f.spiel());
        f->FallTimerTimer();
        QVERIFY(f->StartButton->isEnabled());
        QVERIFY(!f->StopButton->isEnabled());
        QVERIFY(f->BreiteUpDown->isEnabled());
        QVERIFY(f->BarrierenUpDown->isEnabled());
        QVERIFY(f->HelpSpeedButton->isEnabled());
        QVERIFY(!f->FallTimer.isActive());
        QVERIFY(f->DemoTimer.isActive());
        QCOMPARE(f->BestenListBox->item(0)->text(), QStringLiteral("000003 Rav-Udi "));
        QCOMPARE(gewaehlt(f->BestenListBox), QList<int>{0});
    }

    void stoppTraegtEinUndStalltNicht() {
        TestFenster f;
        f->NameEdit->setText(QStringLiteral("Bo"));
        f->StartButtonClick();
        f.folge = {4, 0};
        f->FallTimerTimer();
        f->StopButtonClick();
        QVERIFY(f->StartButton->isEnabled());
        QVERIFY(!f->StopButton->isEnabled());
        QVERIFY(!f->FallTimer.isActive());
        QCOMPARE(zeilen(f->BestenListBox).first(), QStringLiteral("000001 Bo      "));
        QCOMPARE(gewaehlt(f->BestenListBox), QList<int>{0});
        // A second game scoring the same enters below it.
        f->StartButtonClick();
        f.folge = {4, 0};
        f->FallTimerTimer();
        f->StopButtonClick();
        QCOMPARE(zeilen(f->BestenListBox).mid(0, 2),
                 QStringList({"000001 Bo      ", "000001 Bo      "}));
        QCOMPARE(gewaehlt(f->BestenListBox), QList<int>{1});
        // Rows of 16 pixels; the selected one in the highlight colour, the others plain.
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QImage liste = f->BestenListBox->viewport()->grab().toImage();
        const QPalette& p = f->BestenListBox->palette();
        QCOMPARE(QColor(liste.pixel(1, 17)), p.color(QPalette::Highlight));
        QCOMPARE(QColor(liste.pixel(1, 30)), p.color(QPalette::Highlight));
        QCOMPARE(QColor(liste.pixel(1, 14)), p.color(QPalette::Base));
        QCOMPARE(QColor(liste.pixel(1, 33)), p.color(QPalette::Base));
    }

    // A button disabled while it has the focus hands it to the window: the keys reach the
    // game, and after the game Space does not start the next one.
    void fokusGehtAnsFenster() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.folge = {8, 4};
        QTest::mouseClick(f->StartButton, Qt::LeftButton);
        QVERIFY(f->StopButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form.get());
        f->FallTimerTimer();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(f.spiel().SteinX, 5);
        QTest::mouseClick(f->StopButton, Qt::LeftButton);
        QVERIFY(f->StartButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!f->StopButton->isEnabled());
        // Tab then reaches the first control in the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->StartButton);
    }

    // Without a mouse: Return or Enter on the focused Start starts a game, Tab reaches Stopp,
    // the digits still move the piece, and Space or Return on Stopp ends the game and enters
    // the score, which is then on disk.
    void knoepfeMitTasten_data() {
        QTest::addColumn<int>("starten");
        QTest::addColumn<int>("stoppen");
        QTest::newRow("Return, Leertaste") << int(Qt::Key_Return) << int(Qt::Key_Space);
        QTest::newRow("Enter, Return") << int(Qt::Key_Enter) << int(Qt::Key_Return);
    }
    void knoepfeMitTasten() {
        QFETCH(int, starten);
        QFETCH(int, stoppen);
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->NameEdit->setText(QStringLiteral("Bo"));
        f->StartButton->setFocus();
        f.folge = {8, 4};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(starten));
        QVERIFY(f->StopButton->isEnabled());
        f->FallTimerTimer();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->StopButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(f.spiel().SteinX, 5);
        QVERIFY(f->StopButton->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(stoppen));
        QVERIFY(f->StartButton->isEnabled());
        QCOMPARE(zeilen(f->BestenListBox).first(), QStringLiteral("000001 Bo      "));
        f->besten().abwarten();
        QCOMPARE(test::lesen(f.pfad()), f->bestenliste().bytes());
    }

    // With no game running, typed digits reach the name.
    void tastenOhneSpiel() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->NameEdit->setFocus();
        f->NameEdit->setText(QString());
        QTest::keyClicks(f->NameEdit, QStringLiteral("a7"));
        QCOMPARE(f->NameEdit->text(), QStringLiteral("a7"));
    }

    // The window's key handler takes characters only while the fall timer has an interval:
    // not before a game, nor after Stopp, nor in a game stalled after its last level.
    void tastenNurImSpiel() {
        TestFenster f;
        QVERIFY(!f->FormKeyPress(QLatin1Char('1')));
        f->StartButtonClick();
        f.folge = {8, 4};
        f->FallTimerTimer();
        const int x = f.spiel().SteinX;
        QVERIFY(f->FormKeyPress(QLatin1Char('x')));
        QVERIFY(f->FormKeyPress(QLatin1Char('3')));
        QCOMPARE(f.spiel().SteinX, x + 1);
        f->StopButtonClick();
        QVERIFY(!f->FormKeyPress(QLatin1Char('5')));
        QVERIFY(!f.spiel().Halten);
        f->StartButtonClick();
        while (f.spiel().FallTimer.interval() != 0) {
            f.uhr += 60001;
            f.spiel().SteinHalten();
            f->FallTimerTimer();
        }
        QVERIFY(!f->FormKeyPress(QLatin1Char('2')));
    }

    // While a game runs every typed character goes to the game, also with the name focused.
    // Keys that type nothing in a classic edit box play no part, though X11 gives them a text.
    void tastenImSpiel_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("name");
        QTest::newRow("3") << int(Qt::Key_3) << int(Qt::NoModifier) << "3" << 1 << "ab";
        QTest::newRow("x") << int(Qt::Key_X) << int(Qt::NoModifier) << "x" << 0 << "ab";
        QTest::newRow("Strg+3") << int(Qt::Key_3) << int(Qt::ControlModifier) << "3" << 0 << "ab";
        QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << 0 << "ab";
        QTest::newRow("Entf") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "\x7f" << 0 << "b";
    }
    void tastenImSpiel() {
        QFETCH(int, taste);
        QFETCH(int, tasten);
        QFETCH(QString, text);
        QFETCH(int, schritt);
        QFETCH(QString, name);
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f->StartButtonClick();
        f.folge = {8, 4};
        f->FallTimerTimer();
        const int x = f.spiel().SteinX;
        f->NameEdit->setFocus();
        f->NameEdit->setText(QStringLiteral("ab"));
        f->NameEdit->setCursorPosition(0);
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::KeyboardModifiers(tasten), text);
        QApplication::sendEvent(f->NameEdit, &druck);
        QCOMPARE(f.spiel().SteinX, x + schritt);
        QCOMPARE(f->NameEdit->text(), name);
        f->StopButtonClick();
    }

    void pfeiltastenBewegenNichts() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        for (auto taste : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(QApplication::focusWidget(), taste);
            QTest::keyClick(f.form.get(), taste);
        }
        QCOMPARE(f->BreiteUpDown->position(), 16);
        QCOMPARE(f->BarrierenUpDown->position(), 0);
        QCOMPARE(f.spiel().Breite, 16u);
    }

    void breiteGroessen_data() {
        QTest::addColumn<int>("breite");
        for (int b : {4, 5, 16, 17, 25})
            QTest::addRow("%d", b) << b;
    }

    void breiteGroessen() {
        QFETCH(int, breite);
        TestFenster f;
        klicken(f->BreiteUpDown, breite > 16 ? 1 : -1, std::abs(breite - 16));
        QCOMPARE(f.spiel().Breite, std::uint32_t(breite));
        QCOMPARE(f->SpielfeldPaintBox->size(), QSize(breite * 20 + 2, 502));
        QCOMPARE(f->SpielPanel->size(), QSize(breite * 20 + 20, 521));
        QCOMPARE(f->size(), QSize(breite * 20 + 144, 540));
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QCOMPARE(f->BreiteLabel->text(), QStringLiteral("%1").arg(breite, 2, 10, QLatin1Char('0')));
        QCOMPARE(f->BestenGroupBox->title(), QStringLiteral("Top 5 Breite %1").arg(breite));
        // Once more past a limit changes nothing.
        if (breite == 4 || breite == 25) {
            QSignalSpy klicks(f->BreiteUpDown, &UpDown::clicked);
            klicken(f->BreiteUpDown, breite == 25 ? 1 : -1);
            QCOMPARE(klicks.count(), 0);
            QCOMPARE(f->size(), QSize(breite * 20 + 144, 540));
        }
    }

    void barrierenWahlWickeltUm() {
        TestFenster f;
        klicken(f->BarrierenUpDown, -1);
        QCOMPARE(f.spiel().Barrieren, 20u);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("20"));
        klicken(f->BarrierenUpDown, 1);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("00"));
        klicken(f->BarrierenUpDown, 1, 5);
        QCOMPARE(f->BarrierenLabel->text(), QStringLiteral("05"));
        f->BarrierenUpDown->setPosition(7); // from code: no click
        QCOMPARE(f.spiel().Barrieren, 5u);
        f->StartButtonClick();
        QCoreApplication::processEvents();
        // The barriers show with the repaint after Start, before the first tick.
        int gefuellt = 0;
        for (int c = 1; c <= 16; ++c)
            for (int r = 21; r <= 25; ++r)
                gefuellt +=
                    f.feld().bildschirm().pixel((c - 1) * 20 + 10, (r - 1) * 20 + 10) != Feldfarbe;
        QCOMPARE(gefuellt, 32);
        f->StopButtonClick();
    }

    // On a screen with twice the pixels the glyph is drawn at 32 pixels, not stretched.
    void hilfeGlyphDoppelteDichte() {
        TestFenster f;
        for (const bool aktiviert : {true, false}) {
            const QImage gezeigt =
                f->HelpSpeedButton->icon()
                    .pixmap(QSize(16, 16), 2.0, aktiviert ? QIcon::Normal : QIcon::Disabled)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32);
            QImage erwartet = hilfeGlyph(aktiviert, 32).convertToFormat(QImage::Format_ARGB32);
            erwartet.setDevicePixelRatio(2.0);
            QCOMPARE(gezeigt, erwartet);
        }
    }

    void hilfe() {
        TestFenster f;
        klicken(f->BreiteUpDown, 1, 9);
        f->BestenListBox->item(2)->setSelected(true);
        f->HelpSpeedButtonClick();
        QVERIFY(!f->HelpListBox->isHidden());
        QCOMPARE(f.spiel().Breite, 16u);
        QCOMPARE(f->BreiteUpDown->position(), 16);
        QCOMPARE(f->BreiteLabel->text(), QStringLiteral("16"));
        QCOMPARE(f->BestenGroupBox->title(), QStringLiteral("Top 5 Breite 16"));
        QCOMPARE(f->size(), QSize(464, 540));
        QCOMPARE(f->SpielfeldPaintBox->width(), 322);
        f->HelpSpeedButtonClick();
        QVERIFY(f->HelpListBox->isHidden());
        QCOMPARE(f.spiel().Breite, 16u);
        // At width 16 the sizes stay and the list is refilled, without its selection.
        f->BestenListBox->item(2)->setSelected(true);
        f->HelpSpeedButtonClick();
        QCOMPARE(f->size(), QSize(464, 540));
        QVERIFY(gewaehlt(f->BestenListBox).isEmpty());
        // An arrow hides the help and moves the width from 16.
        klicken(f->BreiteUpDown, -1);
        QVERIFY(f->HelpListBox->isHidden());
        QCOMPARE(f.spiel().Breite, 15u);
        QVERIFY(f->HelpSpeedButton->icon().pixmap(16, QIcon::Disabled).toImage() !=
                f->HelpSpeedButton->icon().pixmap(16, QIcon::Normal).toImage());
    }

    // Widening uncovers what the picture holds to the right, until the next Start.
    void verbreiternZeigtAltesBild() {
        TestFenster f;
        klicken(f->BreiteUpDown, 1, 9);
        f->StartButtonClick();
        f.folge = {1, 21};
        f->FallTimerTimer();
        f->StopButtonClick();
        klicken(f->BreiteUpDown, -1, 9);
        QCoreApplication::processEvents();
        QCOMPARE(f.feld().bildschirm().pixel(21 * 20 + 10, 10), Feldfarbe);
        klicken(f->BreiteUpDown, 1, 9);
        QCoreApplication::processEvents();
        QVERIFY(f.feld().bildschirm().pixel(21 * 20 + 10, 10) != Feldfarbe);
    }

    void bestenlisteNachBreitenwechselOhneAuswahl() {
        TestFenster f;
        f->StartButtonClick();
        f.folge = {4, 0};
        f->FallTimerTimer();
        f->StopButtonClick();
        QCOMPARE(gewaehlt(f->BestenListBox), QList<int>{0});
        klicken(f->BreiteUpDown, 1);
        klicken(f->BreiteUpDown, -1);
        QVERIFY(gewaehlt(f->BestenListBox).isEmpty());
        QCOMPARE(zeilen(f->BestenListBox).first(), QStringLiteral("000001 Rav-Udi "));
    }

    void nullPunkteTragenNichtsEin() {
        TestFenster f;
        f->StartButtonClick();
        f->StopButtonClick();
        QCOMPARE(zeilen(f->BestenListBox), QStringList(5, QStringLiteral("000000 Kaffee  ")));
        QVERIFY(gewaehlt(f->BestenListBox).isEmpty());
    }

    void speicherfehlerZeigtFehlerbox() {
        TestFenster f(
            [](const QString& ordner) { QDir(ordner).mkdir(QStringLiteral("Top5.dat")); });
        const auto box = test::fehlerboxVon([&] { f->FormDestroy(); });
        QCOMPARE(box.text, QStringLiteral("Datei Top5.dat kann nicht erstellt werden."));
        QCOMPARE(box.titel, QStringLiteral("Quaderfall"));
        QCOMPARE(box.symbol, QMessageBox::Critical);
    }

    // Two games in one folder: each score is on disk as soon as it is entered, and the list
    // shows the merged table with the new row selected.
    void zweiFensterEinOrdner() {
        TestFenster a;
        TestFenster b({}, a.pfad());
        const auto spielen = [](TestFenster& f, const QString& name, int schritte) {
            f->NameEdit->setText(name);
            f->StartButtonClick();
            f.folge = {4, 0};
            for (int i = 0; i < schritte; ++i)
                f->FallTimerTimer();
            f->StopButtonClick();
            f->besten().abwarten();
        };
        spielen(a, QStringLiteral("A"), 1);
        spielen(b, QStringLiteral("B"), 2);
        QCOMPARE(zeilen(b->BestenListBox).mid(0, 3),
                 QStringList({"000002 B       ", "000001 A       ", "000000 Kaffee  "}));
        QCOMPARE(gewaehlt(b->BestenListBox), QList<int>{0});
        spielen(a, QStringLiteral("A2"), 1);
        QCOMPARE(zeilen(a->BestenListBox).mid(0, 4),
                 QStringList(
                     {"000002 B       ", "000001 A       ", "000001 A2      ", "000000 Kaffee  "}));
        QCOMPARE(gewaehlt(a->BestenListBox), QList<int>{2});
        // Closing the one that knows less keeps what the other entered.
        b->FormDestroy();
        QCOMPARE(Bestenliste::ausBytes(test::lesen(a.pfad())).zeilen(16).mid(0, 4),
                 zeilen(a->BestenListBox).mid(0, 4));
    }

    // A save that fails after a game is told once; the exit tells again.
    void sicherungsfehlerEinmalGemeldet() {
        TestFenster f(
            [](const QString& ordner) { QDir(ordner).mkdir(QStringLiteral("Top5.dat")); });
        const auto spiel = [&f] {
            f->StartButtonClick();
            f.folge = {4, 0};
            f->FallTimerTimer();
            f->StopButtonClick();
            f->besten().abwarten();
        };
        QCOMPARE(test::fehlerboxVon(spiel).text,
                 QStringLiteral("Datei Top5.dat kann nicht erstellt werden."));
        QCOMPARE(test::fehlerboxVon(spiel).text, QString());
        QCOMPARE(test::fehlerboxVon([&f] { f->FormDestroy(); }).text,
                 QStringLiteral("Datei Top5.dat kann nicht erstellt werden."));
    }

    // A file that could not be read at start-up is never written over: the games' saves keep
    // quiet, since the player was told at start-up, and the exit says the scores were not
    // saved.
    void unlesbareDateiBleibt() {
        std::optional<TestFenster> f;
        test::fehlerboxVon([&f] {
            f.emplace([](const QString& ordner) {
                QCOMPARE(::mkfifo(QFile::encodeName(ordner + "/Top5.dat").constData(), 0600), 0);
            });
        });
        (*f)->StartButtonClick();
        f->folge = {4, 0};
        (*f)->FallTimerTimer();
        QCOMPARE(test::fehlerboxVon([&f] {
                     (*f)->StopButtonClick();
                     (*f)->besten().abwarten();
                 }).text,
                 QString());
        QCOMPARE(zeilen((*f)->BestenListBox).first(), QStringLiteral("000001 Rav-Udi "));
        QCOMPARE(test::fehlerboxVon([&f] { (*f)->FormDestroy(); }).text,
                 QStringLiteral("Datei Top5.dat kann nicht erstellt werden."));
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(f->pfad()).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    // A socket named Top5.dat exists, is no directory, and cannot be opened, even by root.
    void ladefehlerZeigtFehlerboxUndStartetWeiter() {
        std::optional<test::SocketDatei> socket;
        const auto box = test::fehlerboxVon([&] {
            TestFenster f([&socket](const QString& ordner) {
                socket.emplace(ordner + QStringLiteral("/Top5.dat"));
                QVERIFY(socket->gebunden());
            });
            // The rest of start-up still ran.
            QCOMPARE(zeilen(f->BestenListBox).size(), 5);
            QVERIFY(f->StartButton->isEnabled());
            QVERIFY(!f->StopButton->isEnabled());
        });
        QCOMPARE(box.text, QStringLiteral("Datei Top5.dat kann nicht geöffnet werden."));
        QCOMPARE(box.titel, QStringLiteral("Quaderfall"));
        QCOMPARE(box.symbol, QMessageBox::Critical);
    }

    // Zero bytes in a name, left by a cut file, end the row as they do in a classic list box;
    // the file keeps them.
    void nullBytesImNamen() {
        QByteArray block(1760, '\0');
        const int anfang = (16 - 4) * 5 * 16;
        block[anfang] = char(187);
        block[anfang + 4] = 7;
        block.replace(anfang + 5, 5, "Rav-U");
        TestFenster f([&block](const QString& ordner) {
            test::schreiben(ordner + QStringLiteral("/Top5.dat"), block);
        });
        QCOMPARE(zeilen(f->BestenListBox).first(), QStringLiteral("000187 Rav-U"));
        QCOMPARE(zeilen(f->BestenListBox).last(), QStringLiteral("000000 ") + QString(8, ' '));
        f->FormDestroy();
        QCOMPARE(test::lesen(f.pfad()), block);
    }

    void ohneDateiWirdDerStandardGeschrieben() {
        TestFenster f;
        f->StartButtonClick(); // a running game is dropped at exit
        f.folge = {4, 0};
        f->FallTimerTimer();
        f->FormDestroy();
        QFile datei(f.pfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), Bestenliste::standard().bytes());
    }

    // The caption stands on the field after start-up and again after a game, demo pieces
    // come only while no game runs.
    void abspannUndDemo() {
        TestFenster f;
        const auto abspannPixel = [&f] {
            int n = 0;
            for (int y = 222; y < 270; ++y)
                for (int x = 104; x < 300; ++x)
                    n += f.feld().SpielBild().pixel(x, y) != Feldfarbe;
            return n;
        };
        QVERIFY(abspannPixel() > 50);
        f->StartButtonClick();
        QCOMPARE(abspannPixel(), 0);
        QVERIFY(!f->DemoTimer.isActive());
        f->StopButtonClick();
        QVERIFY(f->DemoTimer.isActive());
        QVERIFY(abspannPixel() > 50);
        const auto feld = f.spiel().Spielfeld;
        f.folge = {4, 2, 3}; // a square at columns 3-4, rows 4-5
        f->DemoTimerTimer();
        QCOMPARE(f.feld().SpielBild().pixel(50, 70), f.feld().bildschirm().pixel(50, 70));
        QVERIFY(f.feld().SpielBild().pixel(50, 70) != Feldfarbe);
        QVERIFY(f.spiel().Spielfeld == feld);
    }
};

QTEST_MAIN(TestSpielform)
#include "tst_spielform.moc"
