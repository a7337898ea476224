// One run of the highscores as a game makes it, for the fault-injection test: the file is read,
// one score is entered and saved as at the end of a game, and the exit saves once more.
//
//   bestentreiber PFAD        enters 777777 points for "Treiber" at width 16, then exits
//   bestentreiber PFAD leer   only the exit's save
//
// Markers in the system calls (access() of names that do not exist) frame the game's save, so
// that a tracer can count the calls before and in it. Prints the messages the player would see,
// and between the game and the exit a hash of what the file held then.

#include "highscores/bestensitzung.h"

#include <QCryptographicHash>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace quaderfall;

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    // Saved on this thread: the tracer counts each thread's calls on their own.
    BestenSitzung sitzung(QString::fromLocal8Bit(argv[1]), false);
    QString spiel;
    QString ende;
    QObject::connect(&sitzung, &BestenSitzung::anzeigen,
                     [&](const BestenAnzeige& a) { (ende.isNull() ? spiel : ende) += a.meldung; });
    if (const QString fehler = sitzung.laden(); !fehler.isEmpty())
        std::printf("laden: %s\n", qPrintable(fehler));
    const bool leer = argc > 2 && std::strcmp(argv[2], "leer") == 0;
    ::access("/@bestentreiber-anfang", F_OK);
    if (!leer) {
        sitzung.eintragen(16, 777777, QStringLiteral("Treiber"));
        std::printf("spiel: %s\n", qPrintable(spiel));
    }
    ::access("/@bestentreiber-ende", F_OK);
    QFile datei(QString::fromLocal8Bit(argv[1]));
    const QByteArray danach = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    std::printf("datei: %s\n",
                QCryptographicHash::hash(danach, QCryptographicHash::Sha1).toHex().constData());
    ende = QStringLiteral("");
    sitzung.sicherungsFrist = std::chrono::milliseconds(0);
    sitzung.beenden();
    std::printf("ende: %s\n", qPrintable(ende));
    return ende.isEmpty() ? 0 : 1;
}
