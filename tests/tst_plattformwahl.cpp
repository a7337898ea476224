// The choice of Qt's platform before the application object exists: Wayland where it can
// work, X11 quietly where it cannot, one line instead of Qt's abort where nothing can.

#include "app/plattformwahl.h"

#include <QTest>

using namespace quaderfall;

// Describes an environment in a PlattformLage, passes it to plattformWaehlen and checks the
// PlattformWahl that comes back. Session, plugins and displays are plain fields, so the cases need
// neither a display nor an application object. The outcome is a platform value, an error text, or
// neither when the requested setting can stay as it is.
class TestPlattformwahl : public QObject {
    Q_OBJECT

private slots:
    void waehlen_data() {
        QTest::addColumn<QString>("gewuenscht");
        QTest::addColumn<bool>("waylandSitzung");
        QTest::addColumn<bool>("waylandPlugin");
        QTest::addColumn<bool>("waylandAnzeige");
        QTest::addColumn<bool>("x11Anzeige");
        // The value QT_QPA_PLATFORM gets; "-" for none (left as it is), "!" for an error line.
        QTest::addColumn<QString>("ergebnis");

        QTest::newRow("Wayland-Sitzung") << "" << true << true << true << true << "wayland;xcb";
        QTest::newRow("Wayland-Sitzung ohne Plugin")
            << "" << true << false << true << true << "xcb";
        // Without an X11 display the fallback is dropped from the list: "wayland" alone instead of
        // "wayland;xcb".
        QTest::newRow("Wayland-Sitzung ohne XWayland")
            << "" << true << true << true << false << "wayland";
        QTest::newRow("X11-Sitzung") << "" << false << true << false << true << "xcb";
        QTest::newRow("wayland mit Plugin") << "wayland" << true << true << true << true << "-";
        QTest::newRow("wayland ohne Plugin") << "wayland" << true << false << true << true << "xcb";
        // Here the plugin is present but no Wayland display is, which rules Wayland out just as a
        // missing plugin does.
        QTest::newRow("wayland ohne Compositor")
            << "wayland" << false << true << false << true << "xcb";
        QTest::newRow("wayland;xcb ohne Plugin")
            << "wayland;xcb" << true << false << true << true << "xcb";
        // A request that can work yields no new value, so the options after the colon survive.
        QTest::newRow("Optionen bleiben")
            << "wayland:foo;xcb" << true << true << true << true << "-";
        QTest::newRow("xcb") << "xcb" << true << true << true << true << "-";
        // A platform that needs no display is accepted even with both displays absent.
        QTest::newRow("offscreen") << "offscreen" << false << false << false << false << "-";
        QTest::newRow("wayland ohne Plugin und X11")
            << "wayland" << true << false << true << false << "!";
        // An explicit xcb is not turned into Wayland, although Wayland would be usable here; it
        // ends in the error line.
        QTest::newRow("xcb ohne X11") << "xcb" << true << true << true << false << "!";
        QTest::newRow("nichts") << "" << false << true << false << false << "!";
    }
    void waehlen() {
        QFETCH(QString, gewuenscht);
        QFETCH(bool, waylandSitzung);
        QFETCH(bool, waylandPlugin);
        QFETCH(bool, waylandAnzeige);
        QFETCH(bool, x11Anzeige);
        QFETCH(QString, ergebnis);
        PlattformLage lage;
        lage.gewuenscht = gewuenscht;
        lage.waylandSitzung = waylandSitzung;
        lage.waylandPlugin = waylandPlugin;
        // The same for all rows, so whether X11 can serve as the fallback depends on x11Anzeige
        // alone.
        lage.xcbPlugin = true;
        lage.waylandAnzeige = waylandAnzeige;
        lage.x11Anzeige = x11Anzeige;
        const PlattformWahl wahl = plattformWaehlen(lage);
        if (ergebnis == u"!") {
            QVERIFY(wahl.plattform.isEmpty());
            // One line for the terminal.
            QCOMPARE(wahl.fehler.count(u'\n'), 1);
            // With exactly one line break counted, ending in it means the text is a single
            // complete line.
            QVERIFY(wahl.fehler.endsWith(u'\n'));
            QVERIFY(wahl.fehler.startsWith(u"quaderfall: "));
        } else {
            QVERIFY2(wahl.fehler.isEmpty(), qPrintable(wahl.fehler));
            // For "-" both fields must be empty: no error, and no value to set.
            QCOMPARE(wahl.plattform, ergebnis == u"-" ? QString() : ergebnis);
        }
    }

    // The line names the missing package where that is what is missing.
    void fehlendesPaket() {
        PlattformLage lage;
        lage.gewuenscht = QStringLiteral("wayland");
        lage.xcbPlugin = true;
        lage.waylandAnzeige = true;
        QVERIFY(plattformWaehlen(lage).fehler.contains(u"qt6-wayland"));
        // Now the plugin is there and the display is gone, so the package must not be blamed.
        lage.waylandPlugin = true;
        lage.waylandAnzeige = false;
        QVERIFY(!plattformWaehlen(lage).fehler.contains(u"qt6-wayland"));
    }
};

QTEST_APPLESS_MAIN(TestPlattformwahl)
#include "tst_plattformwahl.moc"
