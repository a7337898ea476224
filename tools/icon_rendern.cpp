// Renders the program's icon to a PNG of a given size, for the icon theme at install time.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication anwendung(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    QSvgRenderer zeichnung(QString::fromLocal8Bit(argv[1]));
    const int groesse = QByteArray(argv[2]).toInt();
    if (!zeichnung.isValid() || groesse <= 0)
        return 1;
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichnung.render(&maler);
    maler.end();
    return bild.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
