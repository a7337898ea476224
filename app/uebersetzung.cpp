#include "app/uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quaderfall {

bool qtTexteDeutsch(QTranslator& uebersetzer) {
    // qtbase alone: the widgets' texts are there; the other modules' catalogues (qt_de pulls
    // them all in) would only cost start-up time.
    return uebersetzer.load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&uebersetzer);
}

} // namespace quaderfall
