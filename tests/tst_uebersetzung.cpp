// Qt's own texts in the German window: the name box's context menu and the buttons Qt labels
// itself, with the translations loaded as start-up loads them.

#include "app/uebersetzung.h"
#include "fensterfixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace quaderfall;

class TestUebersetzung : public QObject {
    Q_OBJECT

    QTranslator m_qtTexte;

    // The menu's texts in order, without the separators.
    static QStringList texte(QMenu& menu) {
        QStringList ergebnis;
        for (const QAction* aktion : menu.actions()) {
            if (!aktion->isSeparator())
                ergebnis.append(aktion->text().section(u'\t', 0, 0));
        }
        return ergebnis;
    }

private slots:
    void initTestCase() {
        // Whatever the system's language: the test machine's is usually C or English.
        QLocale::setDefault(QLocale(QLocale::English));
        QVERIFY2(qtTexteDeutsch(m_qtTexte),
                 "Qt's German translations (package qt6-translations-l10n) did not load");
    }

    void kontextmenueDesNamensfelds() {
        test::TestFenster fenster;
        fenster->NameEdit->selectAll();
        std::unique_ptr<QMenu> menue(fenster->NameEdit->createStandardContextMenu());
        QCOMPARE(texte(*menue),
                 (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                              "Einf&ügen", "Löschen", "Alles auswählen"}));
    }

    void knoepfeVonQt() {
        QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(knoepfe.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(knoepfe.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
    }
};

QTEST_MAIN(TestUebersetzung)
#include "tst_uebersetzung.moc"
