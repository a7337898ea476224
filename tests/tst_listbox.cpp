// The classic list box: rows of a fixed height, kept as C strings.

#include "widgets/listbox.h"

#include <QTest>

using namespace quaderfall;

// Checks the rows through the list's own items: first the texts they hold, then, with the widget
// shown, the rectangles they are laid out in.
class TestListBox : public QObject {
    Q_OBJECT

private slots:
    void zeilenEndenBeiNull() {
        ListBox liste(16);
        // Each row ends at its first null character: the second keeps "000000 Ka" without "ffee",
        // the third becomes empty but still counts as a row.
        liste.zeilenSetzen({QStringLiteral("000012 Bo"),
                            QStringLiteral("000000 Ka") + QChar(0) + QStringLiteral("ffee"),
                            QString(QChar(0)) + QStringLiteral("x")});
        QCOMPARE(liste.count(), 3);
        QCOMPARE(liste.item(0)->text(), QStringLiteral("000012 Bo"));
        QCOMPARE(liste.item(1)->text(), QStringLiteral("000000 Ka"));
        QCOMPARE(liste.item(2)->text(), QString());
        // A second call replaces the rows instead of appending, so the count is 1, not 4.
        liste.zeilenSetzen({QStringLiteral("neu")});
        QCOMPARE(liste.count(), 1);
    }

    void zeilenhoehe_data() {
        QTest::addColumn<int>("hoehe");
        QTest::newRow("16") << 16;
        QTest::newRow("20") << 20;
    }

    void zeilenhoehe() {
        QFETCH(int, hoehe);
        ListBox liste(hoehe);
        liste.resize(85, 200);
        liste.zeilenSetzen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(liste.visualItemRect(liste.item(i)).height(), hoehe);
        // Equal heights alone would allow gaps; the distance between tops rules out spacing.
        QCOMPARE(liste.visualItemRect(liste.item(1)).top() -
                     liste.visualItemRect(liste.item(0)).top(),
                 hoehe);
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
