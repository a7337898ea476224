#include "app/aussehen.h"
#include "app/befehlszeile.h"
#include "app/plattformwahl.h"
#include "app/signale.h"
#include "app/spielform.h"
#include "app/uebersetzung.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <random>

int main(int argc, char* argv[]) {
    using quaderfall::Aufruf;
    // Lower case, as the program and its data folder are named on this system.
    QCoreApplication::setApplicationName(QStringLiteral("quaderfall"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUADERFALL_VERSION));

    // Before the application object, which needs a display.
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    const Aufruf aufruf = quaderfall::befehlszeileLesen(argumente, [] {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    });
    switch (aufruf.art) {
    case Aufruf::Art::Hilfe:
    case Aufruf::Art::Version:
        std::fputs(qPrintable(aufruf.text), stdout);
        return 0;
    case Aufruf::Art::Fehler:
        std::fputs(qPrintable(aufruf.text), stderr);
        return 2;
    case Aufruf::Art::Spielen:
        break;
    }
    if (aufruf.imDatenordner)
        QDir().mkpath(QFileInfo(aufruf.top5Pfad).path());

    // A platform named on the command line is the player's own choice, left to Qt.
    if (!argumente.contains(QStringLiteral("-platform")) &&
        !argumente.contains(QStringLiteral("--platform"))) {
        const quaderfall::PlattformWahl wahl =
            quaderfall::plattformWaehlen(quaderfall::plattformLageErmitteln());
        if (!wahl.fehler.isEmpty()) {
            std::fputs(qPrintable(wahl.fehler), stderr);
            return 1;
        }
        if (!wahl.plattform.isEmpty())
            qputenv("QT_QPA_PLATFORM", wahl.plattform.toLocal8Bit());
    }

    QApplication anwendung(argc, argv);
    QTranslator qtTexte;
    quaderfall::qtTexteDeutsch(qtTexte);
    // The classic look the game was laid out for: captions on the group frames, 3-D buttons.
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.quaderfall"));

    // The window's face as the application's font, so that no fallback face is loaded.
    QApplication::setFont(quaderfall::grundschrift());

    // A logout, Ctrl+C or a closed terminal closes the window as its close box does, also
    // while an error box waits for an answer.
    bool beenden = false;
    quaderfall::Beendigungssignale signale;
    QObject::connect(&signale, &quaderfall::Beendigungssignale::empfangen, [&beenden] {
        beenden = true;
        QApplication::closeAllWindows();
    });

    // Seeded once from the clock.
    auto erzeuger = std::make_shared<std::mt19937>(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    auto zufall = [erzeuger](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(*erzeuger);
    };
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();

    quaderfall::SpielForm form(
        zufall, [uhr] { return uhr->elapsed(); }, aufruf.top5Pfad);
    int status = 0;
    if (!beenden) {
        form.show();
        status = anwendung.exec();
    }
    // A session that is ending has nobody to answer an error box.
    if (beenden)
        form.ohneRueckfrage();
    form.FormDestroy();
    return status;
}
