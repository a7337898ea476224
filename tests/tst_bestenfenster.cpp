// The window while another game holds the highscore file's lock: it stays usable, the session
// retries on its timer (driven here by hand) and saves the score once the file is free.

#include "fensterfixture.h"
#include "highscores/bestenliste_datei.h"

#include "bestenschreiber.h"
#include "dateihilfen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quaderfall;
using quaderfall::test::bestenlisteSpeichern;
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
    f->besten().abwarten();
}

// The session's retry, as its timer makes it.
void erneut(test::TestFenster& f) {
    f->besten().erneutVersuchen();
    f->besten().abwarten();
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
    QVERIFY(f->besten().wartet());
    QCOMPARE(gesichert(f.pfad()), 0);

    // Meanwhile the window answers: clicks start a game, the help opens, it repaints.
    QTest::mouseClick(f->StartButton, Qt::LeftButton);
    QVERIFY(f->StopButton->isEnabled());
    erneut(f);
    QVERIFY(f->besten().wartet());
    QTest::mouseClick(f->StopButton, Qt::LeftButton);
    QTest::mouseClick(f->HelpSpeedButton, Qt::LeftButton);
    QVERIFY(f->HelpListBox->isVisible());
    QVERIFY(!f->grab().isNull());
    erneut(f);
    QCOMPARE(gesichert(f.pfad()), 0);

    // Released: the next tick saves it, once, and the timer stops.
    andere.freigeben();
    QCOMPARE(test::fehlerboxVon([&f] { erneut(f); }).text, QString());
    QVERIFY(!f->besten().wartet());
    QCOMPARE(gesichert(f.pfad()), 1);
    erneut(f);
    QCOMPARE(test::fehlerboxVon([&f] { f->FormDestroy(); }).text, QString());
    QCOMPARE(gesichert(f.pfad()), 1);
}

// Closing waits for the lock only as long as it may, then says which score is lost.
void TestBestenFenster::schliessenWartetBegrenzt() {
    test::TestFenster f([](const QString& ordner) {
        bestenlisteSpeichern(Bestenliste::standard(), ordner + QStringLiteral("/Top5.dat"));
    });
    f->besten().sicherungsFrist = std::chrono::milliseconds(0);
    FremdeSperre andere(f.pfad());
    QVERIFY(andere.gesperrt());
    spielen(f);
    const auto box = test::fehlerboxVon([&f] { f->FormDestroy(); });
    QCOMPARE(box.text,
             QStringLiteral("Datei Top5.dat wird gerade von einem anderen Spiel gesichert.\n"
                            "Nicht gesichert: Rav-Udi mit 1 Punkt in Breite 16."));
    QCOMPARE(box.symbol, QMessageBox::Critical);
    QVERIFY(!f->besten().wartet());
    QCOMPARE(test::lesen(f.pfad()), Bestenliste::standard().bytes());
}

QTEST_MAIN(TestBestenFenster)
#include "tst_bestenfenster.moc"
