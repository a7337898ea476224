#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quaderfall {

// What the command line asks for. It is read before the window or the display is needed, so
// that --help and --version answer anywhere, at once.
struct Aufruf {
    enum class Art { Spielen, Hilfe, Version, Fehler };

    Art art = Art::Spielen;
    // Spielen: where the highscores live. Hilfe, Version, Fehler: the text to print.
    QString top5Pfad;
    QString text;
    // Spielen: the highscores live in the player's data folder, which may still have to be made.
    bool imDatenordner = false;
};

// `argumente` begins with the program's name. `datenordner` gives the player's data folder,
// asked for only with --datenordner. The standard options of Qt's GUI (-platform, -display,
// ...) are let through for the application object.
Aufruf befehlszeileLesen(const QStringList& argumente, const std::function<QString()>& datenordner);

} // namespace quaderfall
