#include "app/spielform.h"
#include "platform/fehler.h"
#include "platform/zahltext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <malloc.h>
#include <random>

namespace {

// Shows an error that escapes a handler in an error box, and the program goes on.
class Anwendung : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (const quaderfall::Fehler& fehler) {
            QMessageBox::critical(activeWindow(), applicationName(),
                                  quaderfall::mitPunkt(fehler.text()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    Anwendung anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quaderfall"));
    // The classic look the game was laid out for: captions on the group frames, 3-D buttons.
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.quaderfall"));

    // Lean start-up: the window's face as the application's font, so no fallback face is
    // loaded, and the scratch memory of building the window goes back to the system as soon
    // as the event loop runs.
    QApplication::setFont(quaderfall::SpielForm::grundschrift());
    QTimer::singleShot(0, [] { malloc_trim(0); });

    // Seeded once from the clock.
    auto erzeuger = std::make_shared<std::mt19937>(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    auto zufall = [erzeuger](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(*erzeuger);
    };
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();

    quaderfall::SpielForm form(zufall, [uhr] { return uhr->elapsed(); });
    form.show();
    const int status = anwendung.exec();
    form.FormDestroy();
    return status;
}
