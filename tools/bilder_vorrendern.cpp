// Renders at build time what the game shows at one device pixel per pixel: the 20 piece
// drawings, packed as the game draws them, the help glyph and the icon. Writes them as C++
// data, so that start-up on an ordinary screen renders no drawing.
//
// Usage: quaderfall_bilder_vorrendern OUT.cpp

#include "assets/bilder.h"
#include "tools/quelltext.h"

#include <QCoreApplication>

using namespace quaderfall;

namespace {

bool schreiben(QTextStream& aus) {
    aus << "#include \"assets/vorgerendert.h\"\n\n"
           "namespace quaderfall::vorgerendert {\n\n";

    const SteinBilder bilder = steinBilderAusSvg(1);
    std::vector<std::uint32_t> spannenAnfang{0};
    std::vector<std::uint32_t> farbenAnfang{0};
    aus << "const MaskiertesBild::Spanne SteinSpannen[] = {";
    for (int typ = 0; typ < SteinTypen; ++typ) {
        for (const MaskiertesBild::Spanne& s : bilder[typ].spannen())
            aus << "\n    {" << s.zeile << ", " << s.von << ", " << s.bis << ", " << s.farbe
                << "},";
        spannenAnfang.push_back(spannenAnfang.back() + std::uint32_t(bilder[typ].spannen().size()));
        farbenAnfang.push_back(farbenAnfang.back() + std::uint32_t(bilder[typ].farben().size()));
    }
    aus << "\n};\n";
    aus << "const QRgb SteinFarben[] = {";
    for (int typ = 0; typ < SteinTypen; ++typ)
        farbenSchreiben(aus, bilder[typ].farben().data(), bilder[typ].farben().size());
    aus << "\n};\n";
    for (const auto& [name, werte] :
         {std::pair{"SpannenAnfang", &spannenAnfang}, std::pair{"FarbenAnfang", &farbenAnfang}}) {
        aus << "const std::uint32_t Stein" << name << "[] = {";
        for (const std::uint32_t w : *werte)
            aus << w << ", ";
        aus << "};\n";
    }
    for (const int kante : GlyphKanten) {
        bildSchreiben(aus, QStringLiteral("Hilfe%1").arg(kante), hilfeGlyphAusSvg(true, kante));
        bildSchreiben(aus, QStringLiteral("HilfeAus%1").arg(kante), hilfeGlyphAusSvg(false, kante));
    }
    for (const int kante : IconKanten)
        bildSchreiben(aus, QStringLiteral("Icon%1").arg(kante), programmIconAusSvg(kante));
    aus << "\n} // namespace quaderfall::vorgerendert\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication anwendung(argc, argv);
    return quelltextSchreiben(argc, argv, schreiben);
}
