// The real window on the offscreen platform, saving while a tracer makes each sync slow, for
// the fault-injection test. It measures how the window answers meanwhile and prints:
//
//   sicherungstreiber PFAD klick    one game; while its score is saved, a click on the width
//                                   arrow: "klick_ms" until the window took it
//   sicherungstreiber PFAD sperre   one game while another game holds the file's lock, then a
//                                   new game at once; the lock goes after 800 ms, and the
//                                   retries save the score while the piece falls: "fall_ms",
//                                   the latest fall step, of "fallschritte"
//
// Both print "schleife_ms", the longest hold-up of the event loop (a 5 ms timer's latest tick),
// "sicherung_ms" until the score was in the file, and "waehrend=1" when the click came while
// the save was under way. Status 0 once the score is saved and the window closed.

#include "app/spielform.h"
#include "widgets/updown.h"
#include "zufallsfolge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

using namespace quaderfall;

namespace {

// The longest lateness of a timer's ticks, in milliseconds.
class Wache : public QObject {
public:
    Wache(QTimer& timer, QElapsedTimer& uhr) : m_uhr(uhr) {
        connect(&timer, &QTimer::timeout, this, [this, &timer] {
            const qint64 jetzt = m_uhr.elapsed();
            ++m_takte;
            if (m_letzter >= 0)
                m_hoechstens = std::max(m_hoechstens, jetzt - m_letzter - timer.interval());
            m_letzter = jetzt;
        });
    }
    void neu() { m_letzter = -1; }
    qint64 hoechstens() const { return m_hoechstens; }
    int takte() const { return m_takte; }

private:
    QElapsedTimer& m_uhr;
    qint64 m_letzter = -1;
    qint64 m_hoechstens = 0;
    int m_takte = 0;
};

void klicken(QWidget* ziel) {
    const QPointF mitte = QRectF(ziel->rect()).center();
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            ziel, new QMouseEvent(art, mitte, ziel->mapToGlobal(mitte), Qt::LeftButton,
                                  art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const QString pfad = QString::fromLocal8Bit(argv[1]);
    const bool sperre = std::strcmp(argv[2], "sperre") == 0;

    QElapsedTimer uhr;
    uhr.start();
    std::deque<std::uint32_t> folge;
    std::mt19937 erzeuger(42);
    SpielForm form([&](std::uint32_t n) { return test::naechsteZahl(folge, erzeuger, n); },
                   [&uhr] { return uhr.elapsed(); }, pfad);
    form.ohneRueckfrage();
    form.show();

    // Another game's lock, through a descriptor of its own.
    int andere = -1;
    if (sperre) {
        andere = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        if (andere < 0 || ::flock(andere, LOCK_EX | LOCK_NB) != 0)
            return 3;
    }

    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    Wache schleife(takt, uhr);
    Wache fall(form.FallTimer, uhr);

    // One point: the first piece enters and the game is stopped.
    form.StartButtonClick();
    folge = {4, 0};
    form.FallTimerTimer();
    const qint64 anfang = uhr.elapsed();
    takt.start(5);
    form.StopButtonClick();
    if (form.besten().offen() == 0)
        return 4;

    qint64 geklickt = 0;
    qint64 klick = -1;
    bool waehrend = false;
    QObject::connect(form.BreiteUpDown, &UpDown::clicked, [&] {
        klick = uhr.elapsed() - geklickt;
        waehrend = form.besten().offen() > 0;
    });
    if (sperre) {
        form.StartButtonClick();
        fall.neu();
        QTimer::singleShot(800, [&andere] { ::close(std::exchange(andere, -1)); });
    } else {
        QTimer::singleShot(50, [&] {
            geklickt = uhr.elapsed();
            klicken(form.BreiteUpDown->rechterPfeil());
        });
    }
    qint64 gesichert = -1;
    QTimer pruefen;
    QObject::connect(&pruefen, &QTimer::timeout, [&] {
        if (gesichert < 0 && form.besten().offen() == 0 && !form.besten().wartet())
            gesichert = uhr.elapsed() - anfang;
        // A little longer, so that the piece's steps after the save count too.
        if (gesichert >= 0 && uhr.elapsed() - anfang > gesichert + 600)
            anwendung.quit();
    });
    pruefen.start(20);
    QTimer::singleShot(30000, &anwendung, &QApplication::quit);
    anwendung.exec();

    std::printf("sicherung_ms=%lld schleife_ms=%lld", static_cast<long long>(gesichert),
                static_cast<long long>(schleife.hoechstens()));
    if (sperre)
        std::printf(" fall_ms=%lld fallschritte=%d", static_cast<long long>(fall.hoechstens()),
                    fall.takte());
    else
        std::printf(" klick_ms=%lld waehrend=%d", static_cast<long long>(klick), waehrend);
    std::printf("\n");
    form.FormDestroy();
    return gesichert >= 0 ? 0 : 1;
}
