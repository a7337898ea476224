// The window while another game holds the highscore file's lock: it stays usable, retries on
// its timer (driven here by calling the handler) and saves the score once the file is free.

#include "fensterfixture.h"
#include "highscores/bestenliste_datei.h"

#include "dateihilfen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quaderfall;
using quaderfall::test::FremdeSperre;
using quaderfall::test::gewaehlt;

namespace {

// The one point of the game that spielen() plays, under the default name.
int gesichert(const QString& pfad) {
    return test::eintraege(test::listeIn(pfad), 16, 1, QStringLiteral("Rav-Udi"));
}

void spielen(test::TestFenster& f) {
    QTest::mouseClick(f->StartButton, Qt::LeftButton);
    f.folge = {4, 0};
    f->FallTimerTimer();
    QTest::mouseClick(f->StopButton, Qt::LeftButton);
}

} // namespace

class TestBestenFenster : public QObject {
    Q_OBJECT

private slots:
    void fremdeSperreHaeltDasFensterNichtAuf();
    void schliessenWartetBegrenzt();
};

void TestBestenFenster::fremdeSperreHaeltDasFensterNichtAuf() {
    test::TestFenster f([](const QString& ordner) {
        bestenlisteSpeichern(Bestenliste::standard(), ordner + QStringLiteral("/Top5.dat"));
    });
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    FremdeSperre andere(f.pfad());
    QVERIFY(andere.gesperrt());

    // The save finds the file busy: no box, the score shown and selected, a retry due.
    QCOMPARE(test::fehlerboxVon([&f] { spielen(f); }).text, QString());
    QCOMPARE(f->BestenListBox->item(0)->text(), QStringLiteral("000001 Rav-Udi "));
    QCOMPARE(gewaehlt(f->BestenListBox), QList<int>{0});
    QVERIFY(f->BestenTimer.isActive());
    QCOMPARE(gesichert(f.pfad()), 0);

    // Meanwhile the window answers: clicks start a game, the help opens, it repaints.
    QTest::mouseClick(f->StartButton, Qt::LeftButton);
    QVERIFY(f->StopButton->isEnabled());
    f->BestenTimerTimer();
    QVERIFY(f->BestenTimer.isActive());
    QTest::mouseClick(f->StopButton, Qt::LeftButton);
    QTest::mouseClick(f->HelpSpeedButton, Qt::LeftButton);
    QVERIFY(f->HelpListBox->isVisible());
    QVERIFY(!f->grab().isNull());
    f->BestenTimerTimer();
    QCOMPARE(gesichert(f.pfad()), 0);

    // Released: the next tick saves it, once, and the timer stops.
    andere.freigeben();
    QCOMPARE(test::fehlerboxVon([&f] { f->BestenTimerTimer(); }).text, QString());
    QVERIFY(!f->BestenTimer.isActive());
    QCOMPARE(gesichert(f.pfad()), 1);
    f->BestenTimerTimer();
    QCOMPARE(test::fehlerboxVon([&f] { f->FormDestroy(); }).text, QString());
    QCOMPARE(gesichert(f.pfad()), 1);
}

// Closing waits for the lock only as long as it may, then says which score is lost.
void TestBestenFenster::schliessenWartetBegrenzt() {
    test::TestFenster f([](const QString& ordner) {
        bestenlisteSpeichern(Bestenliste::standard(), ordner + QStringLiteral("/Top5.dat"));
    });
    f->sicherungsFrist = std::chrono::milliseconds(0);
    FremdeSperre andere(f.pfad());
    QVERIFY(andere.gesperrt());
    spielen(f);
    const auto box = test::fehlerboxVon([&f] { f->FormDestroy(); });
    QCOMPARE(box.text,
             QStringLiteral("Datei Top5.dat wird gerade von einem anderen Spiel gesichert.\n"
                            "Nicht gesichert: Rav-Udi mit 1 Punkt in Breite 16."));
    QCOMPARE(box.symbol, QMessageBox::Critical);
    QVERIFY(!f->BestenTimer.isActive());
    QCOMPARE(test::lesen(f.pfad()), Bestenliste::standard().bytes());
}

QTEST_MAIN(TestBestenFenster)
#include "tst_bestenfenster.moc"
