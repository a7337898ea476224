// The floor that bench/leistung holds the game against: a Qt window of the game's size, laid
// out as any form is, with a group box, a label and a button, its font set before it maps.
// With the argument "leer" the window is bare: no control, no text.

#include "platform/schrift.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    const bool leer = argc > 1 && qstrcmp(argv[1], "leer") == 0;
    if (!leer) {
        // The same style and face as the game, set up before any window, as a form does.
        QApplication::setStyle(QStringLiteral("Windows"));
        QFont schrift(quaderfall::schriftfamilie());
        schrift.setPixelSize(11);
        QApplication::setFont(schrift);
    }
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Textfenster"));
    fenster.setFixedSize(464, 540);
    if (!leer) {
        auto* gruppe = new QGroupBox(QStringLiteral("Breite"), &fenster);
        gruppe->setGeometry(8, 296, 89, 49);
        auto* label = new QLabel(QStringLiteral("Dein Name:"), &fenster);
        label->setGeometry(8, 248, 56, 13);
        auto* knopf = new QPushButton(QStringLiteral("Start"), &fenster);
        knopf->setGeometry(32, 412, 54, 54);
    }
    fenster.show();
    return anwendung.exec();
}
