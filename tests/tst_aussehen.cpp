// The window keeps its own light look whatever the desktop's colours: with a dark palette on
// the application, also for single control classes as some platform themes set them, every
// device pixel of the form equals the run without it, idle, during a game, with the help, a
// new highscore and with another window active. CTest runs it at scale 1 and 2.

#include "bildvergleich.h"
#include "fensterfixture.h"

#include <QLineEdit>
#include <QTest>

using namespace quaderfall;
using quaderfall::test::abweichung;
using quaderfall::test::TestFenster;

namespace {

// Every colour of every group turned to its opposite: no role keeps its light colour.
QPalette dunkel(const QPalette& hell) {
    QPalette p = hell;
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int rolle = 0; rolle < QPalette::NColorRoles; ++rolle) {
            const QColor c = hell.color(gruppe, QPalette::ColorRole(rolle));
            p.setColor(gruppe, QPalette::ColorRole(rolle),
                       QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha()));
        }
    return p;
}

const char* const Klassen[] = {"QPushButton", "QToolButton", "QLineEdit",         "QLabel",
                               "QGroupBox",   "QListWidget", "QAbstractItemView", "QFrame"};

// The form's device pixels after each step of a short session.
QList<QImage> sitzung() {
    QList<QImage> bilder;
    TestFenster f;
    auto aufnehmen = [&] { bilder << f->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    f->show();
    if (!QTest::qWaitForWindowActive(f.form.get()))
        return {};
    aufnehmen();
    f->NameEdit->setFocus();
    f->NameEdit->selectAll();
    aufnehmen();
    f->HelpSpeedButtonClick();
    aufnehmen();
    f->StartButtonClick();
    f.folge = {8, 4};
    f->FallTimerTimer();
    aufnehmen();
    f->StopButtonClick();
    aufnehmen();
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    if (!QTest::qWaitForWindowActive(&anderes))
        return {};
    aufnehmen();
    return bilder;
}

} // namespace

class TestAussehen : public QObject {
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void dunklesThemaAendertNichts_data() {
        QTest::addColumn<QString>("stil");
        QTest::newRow("Windows") << "Windows";
        QTest::newRow("Fusion") << "Fusion";
    }
    void dunklesThemaAendertNichts() {
        QFETCH(QString, stil);
        QApplication::setStyle(stil);
        const QPalette hell = QApplication::palette();
        const QList<QImage> soll = sitzung();
        QCOMPARE(soll.size(), 6);

        QApplication::setPalette(dunkel(hell));
        for (const char* klasse : Klassen)
            QApplication::setPalette(dunkel(hell), klasse);
        const QList<QImage> ist = sitzung();
        QApplication::setPalette(hell);
        for (const char* klasse : Klassen)
            QApplication::setPalette(hell, klasse);

        QCOMPARE(ist.size(), soll.size());
        for (int i = 0; i < soll.size(); ++i)
            QVERIFY2(
                abweichung(ist[i], soll[i]).isEmpty(),
                qPrintable(QStringLiteral("step %1: %2").arg(i).arg(abweichung(ist[i], soll[i]))));
    }
};

QTEST_MAIN(TestAussehen)
#include "tst_aussehen.moc"
