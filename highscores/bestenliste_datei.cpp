#include "bestenliste_datei.h"

#include "platform/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quaderfall {

Bestenliste BestenlisteLaden(const QString& pfad) {
    const QFileInfo info(pfad);
    if (!info.exists() || info.isDir())
        return Bestenliste::standard();
    QFile datei(pfad);
    // Anything but a regular file (a pipe would block start-up for good) cannot be opened.
    if (!info.isFile() || !datei.open(QIODevice::ReadOnly))
        throw Fehler(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(info.fileName()));
    // However much could be read counts; what is missing stays zero.
    return Bestenliste::ausBytes(datei.read(Bestenliste::Groesse));
}

void BestenlisteSpeichern(const Bestenliste& liste, const QString& pfad) {
    // Written beside the old file and renamed over it only when complete, and a failed write
    // is reported: the old way emptied the file first and kept quiet when writing failed.
    QSaveFile datei(pfad);
    // Where no file can be made beside it (a folder that only lets Top5.dat itself be
    // written), write in place as the game always could.
    datei.setDirectWriteFallback(true);
    const QByteArray block = liste.bytes();
    // Qt 6.4's commit() forgets an error of its own final flush and renames a short file over
    // the old one, so flush first. Without commit() the temporary file is thrown away.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(block) != block.size() || !datei.flush() ||
        !datei.commit()) {
        throw Fehler(
            QStringLiteral("Datei %1 kann nicht erstellt werden").arg(QFileInfo(pfad).fileName()));
    }
}

} // namespace quaderfall
