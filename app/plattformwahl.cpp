/*
 * Decides which Qt platform plugins the program may try. plattformLageErmitteln collects the facts
 * from the environment and the file system, and plattformWaehlen decides from these alone, so it
 * gives the same answer for the same situation. Both must run before the QApplication is built,
 * because Qt reads QT_QPA_PLATFORM at that point.
 */
#include "app/plattformwahl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quaderfall {

namespace {

// An entry may carry arguments after a colon: " XCB:opt" gives "xcb". The result serves for
// comparing only; the list keeps the entry as written.
QString pluginName(const QString& eintrag) {
    return eintrag.section(u':', 0, 0).trimmed().toLower();
}

// Where Qt looks for platform plugins: the folder QT_QPA_PLATFORM_PLUGIN_PATH names, then
// "platforms" in each of the library paths.
QStringList pluginOrdner() {
    QStringList ordner;
    const QString eigener = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    // An empty folder would turn into a search in the root directory.
    if (!eigener.isEmpty())
        ordner.append(eigener);
    for (const QString& pfad : QCoreApplication::libraryPaths())
        ordner.append(pfad + QStringLiteral("/platforms"));
    return ordner;
}

bool pluginDa(const QStringList& ordner, const QString& datei) {
    for (const QString& pfad : ordner) {
        // Only the presence of the file is tested, not whether Qt can load it.
        if (QFileInfo::exists(pfad + u'/' + datei))
            return true;
    }
    return false;
}

// As libwayland-client finds the compositor: WAYLAND_SOCKET, else WAYLAND_DISPLAY (default
// "wayland-0") as an absolute path or a name in XDG_RUNTIME_DIR.
bool waylandSocketDa() {
    // This variable holds the descriptor of a connection already open, so there is no path to
    // test.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a runtime folder a bare name leads nowhere, which counts as no compositor.
    return !laufzeit.isEmpty() && QFileInfo::exists(laufzeit + u'/' + name);
}

} // namespace

PlattformWahl plattformWaehlen(const PlattformLage& lage) {
    // Empty parts are dropped, so an unset variable and a lone ";" both lead to the default list.
    QStringList liste = lage.gewuenscht.split(u';', Qt::SkipEmptyParts);
    if (liste.isEmpty())
        liste = lage.waylandSitzung ? QStringList{QStringLiteral("wayland"), QStringLiteral("xcb")}
                                    : QStringList{QStringLiteral("xcb")};

    // Keeps the order of the wish. "wayland;xcb" without a compositor but with working X11 shrinks
    // to "xcb"; "wayland" alone also becomes "xcb", through the fallback after the loop.
    QStringList brauchbar;
    bool waylandFehlt = false;
    bool xcbGenannt = false;
    for (const QString& eintrag : liste) {
        const QString name = pluginName(eintrag);
        if (name == u"wayland") {
            if (lage.waylandPlugin && lage.waylandAnzeige)
                brauchbar.append(eintrag);
            else
                waylandFehlt = true;
        } else if (name == u"xcb") {
            xcbGenannt = true;
            if (lage.xcbPlugin && lage.x11Anzeige)
                brauchbar.append(eintrag);
        } else {
            // Other platforms pass unchecked, so "offscreen" works with no display at all.
            brauchbar.append(eintrag);
        }
    }
    // Without Wayland the window goes to X11, as it did before Wayland was asked for.
    if (waylandFehlt && !xcbGenannt && lage.xcbPlugin && lage.x11Anzeige)
        brauchbar.append(QStringLiteral("xcb"));

    PlattformWahl wahl;
    if (brauchbar.isEmpty()) {
        // The missing package is named only when a compositor is there and the plugin alone is
        // lacking for Wayland.
        wahl.fehler =
            waylandFehlt && !lage.waylandPlugin && lage.waylandAnzeige
                ? QStringLiteral("quaderfall: Qt-Plattform \"wayland\" fehlt (Paket qt6-wayland), "
                                 "kein X11-Bildschirm erreichbar / Qt platform \"wayland\" "
                                 "missing (package qt6-wayland), no X11 display\n")
                : QStringLiteral("quaderfall: kein Bildschirm erreichbar, weder Wayland noch X11 "
                                 "/ no Wayland or X11 display to show the window on\n");
        return wahl;
    }
    const QString neu = brauchbar.join(u';');
    // A wish that survives whole leaves the result empty, and the variable stays untouched.
    if (neu != lage.gewuenscht)
        wahl.plattform = neu;
    return wahl;
}

PlattformLage plattformLageErmitteln() {
    PlattformLage lage;
    lage.gewuenscht = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Either sign is enough, as this only picks the default list; whether a compositor can be
    // found is tested separately below.
    lage.waylandSitzung = qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" ||
                          !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QStringList ordner = pluginOrdner();
    lage.waylandPlugin = pluginDa(ordner, QStringLiteral("libqwayland-generic.so"));
    lage.xcbPlugin = pluginDa(ordner, QStringLiteral("libqxcb.so"));
    lage.waylandAnzeige = waylandSocketDa();
    // A set DISPLAY counts as an X server; no connection is tried.
    lage.x11Anzeige = !qEnvironmentVariableIsEmpty("DISPLAY");
    return lage;
}

} // namespace quaderfall
