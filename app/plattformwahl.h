#pragma once

#include <QString>
#include <QStringList>

namespace quaderfall {

// What start-up knows about the display before the application object picks Qt's platform
// plugin: Qt aborts the process when none of the plugins it is told to use can start, so the
// choice is made here, where a missing plugin or display can still be told in one line.
struct PlattformLage {
    // QT_QPA_PLATFORM, empty when unset: Qt's list of plugins to try, separated by ";".
    QString gewuenscht;
    // A Wayland session: XDG_SESSION_TYPE is "wayland" or WAYLAND_DISPLAY is set.
    bool waylandSitzung = false;
    // The plugin files that Qt would load.
    bool waylandPlugin = false;
    bool xcbPlugin = false;
    // A compositor's socket and an X server to connect to.
    bool waylandAnzeige = false;
    bool x11Anzeige = false;
};

struct PlattformWahl {
    // The new value of QT_QPA_PLATFORM; empty to leave it as it is.
    QString plattform;
    // Not empty when no platform can show the window: the line to print before exiting.
    QString fehler;
};

// Wayland when it can work, else X11 (xcb), quietly. Platforms other than these two (offscreen,
// vnc, ...) are left to Qt.
PlattformWahl plattformWaehlen(const PlattformLage& lage);

// The situation of this process: its environment, Qt's plugin folders, the sockets.
PlattformLage plattformLageErmitteln();

} // namespace quaderfall
