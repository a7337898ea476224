// Writes the caption's lines, drawn at build time for one device pixel per pixel, as C++ data:
// start-up on an ordinary screen then draws no text into the field picture.
//
// Usage: quaderfall_abspann_vorrendern OUT.cpp   (with a platform that has fonts, e.g. offscreen)

#include "idle/abspann.h"
#include "tools/quelltext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace quaderfall;

namespace {

bool schreiben(QTextStream& aus) {
    aus << "#include \"idle/abspann_1x.h\"\n\n"
           "namespace quaderfall::abspann1x {\n\nnamespace {\n";
    QString tabelle = QStringLiteral("const Zeile Zeilen[6][2] = {\n");
    for (const int punkte : AbspannGroessen) {
        const QFont schrift = abspannSchrift(punkte);
        // Another face would be baked in for good: better no build.
        if (QFontInfo(schrift).family() != schrift.family()) {
            std::fprintf(stderr, "the font %s is missing\n", qPrintable(schrift.family()));
            return false;
        }
        const QFontMetrics metrik(schrift);
        tabelle += QStringLiteral("    {");
        for (const QString& text : {abspannZeile1(), abspannZeile2()}) {
            const QSize groesse(metrik.horizontalAdvance(text), metrik.height());
            QImage zeile(groesse, QImage::Format_RGB32);
            {
                QPainter maler(&zeile);
                maler.setFont(schrift);
                maler.setPen(Qt::black);
                abspannZeileMalen(maler, 0, 0, text);
            }
            // Drawn alone, the text must stay inside its background: what it drew beyond
            // would depend on what lies under it.
            constexpr int Rand = 8;
            QImage probe(groesse + QSize(2 * Rand, 2 * Rand), QImage::Format_ARGB32_Premultiplied);
            probe.fill(Qt::transparent);
            {
                QPainter maler(&probe);
                maler.setFont(schrift);
                maler.drawText(Rand, Rand + metrik.ascent(), text);
            }
            for (int y = 0; y < probe.height(); ++y)
                for (int x = 0; x < probe.width(); ++x)
                    if (qAlpha(probe.pixel(x, y)) != 0 &&
                        !QRect(QPoint(Rand, Rand), groesse).contains(x, y)) {
                        std::fprintf(stderr, "'%s' at %d points reaches beyond its background\n",
                                     qPrintable(text), punkte);
                        return false;
                    }
            const QString name =
                QStringLiteral("zeile%1_%2").arg(punkte).arg(text == abspannZeile1() ? 1 : 2);
            bildSchreiben(aus, name, zeile);
            tabelle += QStringLiteral("{%1, %2, %3}, ")
                           .arg(groesse.width())
                           .arg(groesse.height())
                           .arg(name);
        }
        tabelle += QStringLiteral("},\n");
    }
    aus << "} // namespace\n\n" << tabelle << "};\n\n} // namespace quaderfall::abspann1x\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication anwendung(argc, argv);
    return quelltextSchreiben(argc, argv, schreiben);
}
