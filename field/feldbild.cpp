#include "feldbild.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace quaderfall {

namespace {
QSize feldGroesse(qreal dichte) {
    const int seite = geraeteKante(BildSeite, dichte);
    return {seite, seite};
}

QImage feldBild(qreal dichte) {
    QImage bild(feldGroesse(dichte), QImage::Format_RGB32);
    bild.setDevicePixelRatio(dichte);
    bild.fill(Feldfarbe);
    return bild;
}

// The rectangle that a repaint copies for a field whose right edge is `rechts`.
QRect kopierRechteck(int rechts) {
    return ltrb(1, 1, rechts, FeldUnten);
}

// Field cell (spalte, reihe) in logical pixels, and its last pixel column.
QRect zellRechteck(int spalte, int reihe) {
    return {(spalte - 1) * Zelle + 1, (reihe - 1) * Zelle + 1, Zelle, Zelle};
}
QRect letzteSpalte(int spalte, int reihe) {
    return {spalte * Zelle, (reihe - 1) * Zelle + 1, 1, Zelle};
}

// `quelle` (premultiplied) laid over `ziel` in `ausschnitt`, its top-left pixel at `versatz`, in
// device pixels: opaque pixels replace, half transparent ones blend. Painted through an image of
// `ziel`'s pixels that has no device pixel ratio, so that nothing is scaled.
void deckendKopieren(QImage& ziel, const QImage& quelle, const QRect& ausschnitt, QPoint versatz) {
    QImage pixel(ziel.bits(), ziel.width(), ziel.height(), ziel.bytesPerLine(), ziel.format());
    QPainter maler(&pixel);
    maler.setClipRect(ausschnitt);
    maler.drawImage(QRect(versatz, quelle.size()), quelle, quelle.rect());
}
} // namespace

SteinBildSaetze::SteinBildSaetze(qreal dichte,
                                 const std::function<SteinBilder(QSize zelle)>& machen) {
    // Cells start at logical pixels 20 k + 1 across the field and its margins.
    for (int k = -1; k <= BildSeite / Zelle; ++k) {
        const int breite = geraetePixel(QRect(k * Zelle + 1, 0, Zelle, 1), dichte).width();
        for (int l = -1; l <= BildSeite / Zelle; ++l) {
            const QSize zelle(breite,
                              geraetePixel(QRect(0, l * Zelle + 1, 1, Zelle), dichte).height());
            if (std::none_of(m_saetze.begin(), m_saetze.end(),
                             [&](const auto& satz) { return satz.first == zelle; }))
                m_saetze.emplace_back(zelle, machen(zelle));
        }
    }
}

const SteinBilder& SteinBildSaetze::fuer(QSize zelle) const {
    if (m_saetze.size() == 1)
        return erster();
    const auto satz = std::find_if(m_saetze.begin(), m_saetze.end(),
                                   [&](const auto& s) { return s.first == zelle; });
    Q_ASSERT(satz != m_saetze.end());
    return satz->second;
}

void Feldbild::Stapel::auflegen(Lage lage) {
    if (anzahl == lagen.size()) {
        std::move(lagen.begin() + 1, lagen.end(), lagen.begin());
        --anzahl;
    }
    lagen[anzahl++] = lage;
}

Feldbild::Feldbild(SteinBildSaetze bilder, qreal dichte)
    : m_bilder(std::move(bilder)), m_dichte(dichte), m_spielBild(feldBild(dichte)) {
    Q_ASSERT(dichte >= 1);
    // Before its first repaint the paint box shows the panel's silver behind it, whatever the
    // picture holds by then.
    raenderLeeren();
}

void Feldbild::raenderLeeren() {
    const int rechts = m_gezeigtRechts;
    m_raender = {{{QRect(0, 0, 1, FeldUnten + 1), {}},
                  {QRect(0, 0, rechts + 1, 1), {}},
                  {QRect(rechts, 0, 1, FeldUnten + 1), {}},
                  {QRect(0, FeldUnten, rechts + 1, 1), {}}}};
    for (Rand& rand : m_raender) {
        rand.bild = QImage(geraet(rand.ort).size(), QImage::Format_ARGB32_Premultiplied);
        rand.bild.setDevicePixelRatio(m_dichte);
        rand.bild.fill(0);
    }
}

void Feldbild::ohneEigenesBild() {
    m_bildschirm = QImage();
    m_zusammengesetzt = QImage();
    raenderLeeren();
}

void Feldbild::ansichtMalen(QImage& ziel) const {
    ziel.fill(Feldfarbe);
    if (m_schirm == Schirm::Leer)
        return;
    const QRect kopiert = geraet(kopierRechteck(m_gezeigtRechts));
    rechteckKopieren(ziel, kopiert, m_spielBild, kopiert, CopyMode::Kopieren);
    for (const Rand& rand : m_raender)
        deckendKopieren(ziel, rand.bild, ziel.rect(), geraet(rand.ort.topLeft()));
}

void Feldbild::bildschirmFesthalten() {
    if (m_schirm == Schirm::EigenesBild)
        return;
    m_bildschirm = eigenesBild(feldGroesse(m_dichte), QImage::Format_RGB32);
    m_bildschirm.setDevicePixelRatio(m_dichte);
    ansichtMalen(m_bildschirm);
    m_schirm = Schirm::EigenesBild;
    m_silberAb = m_gezeigtRechts + 1;
    m_zusammengesetzt = QImage();
}

const QImage& Feldbild::bildschirm() const {
    if (m_schirm == Schirm::EigenesBild)
        return m_bildschirm;
    m_zusammengesetzt = feldBild(m_dichte);
    ansichtMalen(m_zusammengesetzt);
    return m_zusammengesetzt;
}

void Feldbild::bildschirmMalen(QPainter& maler, const QRect& bereich) const {
    // Target and source rectangles of the same size: device pixel for device pixel.
    if (m_schirm == Schirm::EigenesBild) {
        maler.drawImage(QRectF(bereich), m_bildschirm, QRectF(bereich));
        return;
    }
    const QRect kopiert =
        m_schirm == Schirm::Leer ? QRect() : bereich & geraet(kopierRechteck(m_gezeigtRechts));
    for (const QRect& silber : QRegion(bereich).subtracted(kopiert))
        maler.fillRect(silber, QColor::fromRgb(Feldfarbe));
    if (!kopiert.isEmpty())
        maler.drawImage(QRectF(kopiert), m_spielBild, QRectF(kopiert));
    for (const Rand& rand : m_raender) {
        const QRect ort(geraet(rand.ort.topLeft()), rand.bild.size());
        if (ort.intersects(bereich))
            maler.drawImage(QRectF(ort), rand.bild, QRectF(rand.bild.rect()));
    }
}

void Feldbild::dichteSetzen(qreal dichte, SteinBildSaetze bilder) {
    Q_ASSERT(dichte >= 1);
    m_bilder = std::move(bilder);
    if (dichte == m_dichte)
        return;
    m_dichte = dichte;
    m_spielBild = ausZellenGemalt();
    bildschirmWiederherstellen();
    emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
}

void Feldbild::bildschirmWiederherstellen() {
    ohneEigenesBild();
    if (m_schirm == Schirm::Leer)
        return;
    m_schirm = Schirm::Kopiert;
    if (m_schirmInvertiert) {
        bildschirmFesthalten();
        m_bildschirm.fill(Feldfarbe);
        rechteckFuellen(m_bildschirm, geraet(kopierRechteck(m_gezeigtRechts)),
                        Feldfarbe ^ 0x00ffffffu);
    }
    if (m_blinkUmgekehrt)
        streifenKopieren(CopyMode::Invertieren);
}

void Feldbild::stapelMalen(QImage& ziel, const Stapel& stapel, int spalte, int reihe,
                           const QRect& ausschnitt, const QImage& abspann) const {
    for (int i = 0; i < stapel.anzahl; ++i) {
        const Lage lage = stapel.lagen[i];
        if (lage.art < SteinTypen) {
            zelleMalen(ziel, lage.art, lage.x, lage.y, geraet(zellRechteck(spalte, reihe)),
                       ausschnitt);
        } else if (lage.art == Abspann) {
            deckendKopieren(ziel, abspann, ausschnitt,
                            QPoint(0, geraeteKante((reihe - lage.y) * Zelle, m_dichte)));
        } else {
            rechteckFuellen(ziel, ausschnitt & geraet(QRect(0, reihe * Zelle, BildSeite, 1)),
                            Feldfarbe);
        }
    }
}

QImage Feldbild::abspannBild() const {
    if (!m_abspann)
        return {};
    QImage abspann(feldGroesse(m_dichte), QImage::Format_ARGB32_Premultiplied);
    abspann.setDevicePixelRatio(m_dichte);
    abspann.fill(0);
    m_abspann(abspann);
    return abspann;
}

void Feldbild::zelleNeuMalen(QImage& bild, int spalte, int reihe, const QImage& abspann) const {
    const Inhalt& inhalt = m_zellen[spalte][reihe];
    const QRect zelle = geraet(zellRechteck(spalte, reihe));
    rechteckFuellen(bild, zelle, Feldfarbe);
    stapelMalen(bild, inhalt.ganz, spalte, reihe, zelle, abspann);
    if (inhalt.letzteSpalte == inhalt.ganz)
        return;
    const QRect spalteGeraet = geraet(letzteSpalte(spalte, reihe));
    rechteckFuellen(bild, spalteGeraet, Feldfarbe);
    stapelMalen(bild, inhalt.letzteSpalte, spalte, reihe, spalteGeraet, abspann);
}

QImage Feldbild::ausZellenGemalt() const {
    QImage bild = feldBild(m_dichte);
    // The caption once; each cell takes its part of it.
    const QImage abspann = abspannBild();
    for (int spalte = 0; spalte < Zellen; ++spalte)
        for (int reihe = 0; reihe < Zellen; ++reihe)
            // An empty cell keeps the new picture's silver.
            if (const Inhalt& inhalt = m_zellen[spalte][reihe];
                inhalt.ganz.anzahl != 0 || inhalt.letzteSpalte.anzahl != 0)
                zelleNeuMalen(bild, spalte, reihe, abspann);
    return bild;
}

void Feldbild::zelleMalen(QImage& ziel, std::uint32_t index, int c, int r, const QRect& zelle,
                          const QRect& ausschnitt) const {
    // The set for the cell's size, with the box placed so that its cell (c, r) lies here.
    const QSize groesse = zelle.size();
    m_bilder.fuer(groesse)[index].zeichnen(ziel, zelle.left() - c * groesse.width(),
                                           zelle.top() - r * groesse.height(), ausschnitt & zelle);
}

void Feldbild::steinMalen(QImage& ziel, std::uint32_t index, int x, int y, QPoint versatz) const {
    if (zellenGleich(m_dichte)) {
        const QPoint ort = geraet(QPoint(x * Zelle + 1, y * Zelle + 1)) - versatz;
        m_bilder.erster()[index].zeichnen(ziel, ort.x(), ort.y());
        return;
    }
    for (const BoxZelle z : bedeckteZellen(index % SteinTypen))
        zelleMalen(ziel, index, z.c, z.r,
                   geraet(zellRechteck(x + z.c + 1, y + z.r + 1)).translated(-versatz),
                   ziel.rect());
}

QRect Feldbild::deckendeFlaeche(std::uint32_t index, int x, int y) const {
    if (zellenGleich(m_dichte))
        return m_bilder.erster()[index].deckendeFlaeche().translated(
            geraet(QPoint(x * Zelle + 1, y * Zelle + 1)));
    // The covered cells; the picture may leave some of their pixels transparent.
    QRect flaeche;
    for (const BoxZelle z : bedeckteZellen(index % SteinTypen))
        flaeche |= geraet(zellRechteck(x + z.c + 1, y + z.r + 1));
    return flaeche;
}

void Feldbild::vermerken(std::uint32_t index, int x, int y) {
    const std::uint32_t typ = index % SteinTypen;
    for (const BoxZelle z : bedeckteZellen(typ)) {
        const int spalte = x + z.c + 1;
        const int reihe = y + z.r + 1;
        if (spalte < 0 || reihe < 0 || spalte >= Zellen || reihe >= Zellen)
            continue;
        Inhalt& inhalt = m_zellen[spalte][reihe];
        if (index >= SteinTypen) {
            // The erasing picture covers the cell whole.
            inhalt = {};
            continue;
        }
        const Lage lage{std::uint8_t(typ), std::int8_t(z.c), std::int8_t(z.r)};
        inhalt.ganz.auflegen(lage);
        inhalt.letzteSpalte.auflegen(lage);
    }
}

void Feldbild::zellenLeeren() {
    m_zellen = {};
    m_abspann = {};
}

void Feldbild::aufBildschirmZeichnen(std::uint32_t index, int x, int y) {
    // While the screen is the picture with its margins, a drawing that stays within the copied
    // rectangle and its margins goes onto the margins only: the picture gets it next.
    const QRect deckend = deckendeFlaeche(index, x, y);
    // Beyond the top and left edges nothing is drawn; right and bottom the margins end.
    const bool innerhalb = deckend.right() < geraeteKante(m_gezeigtRechts + 1, m_dichte) &&
                           deckend.bottom() < geraeteKante(FeldUnten + 1, m_dichte);
    const int links = x * Zelle + 1;
    if (m_schirm == Schirm::Kopiert && innerhalb) {
        // Most drawings touch none of the margins.
        for (Rand& rand : m_raender)
            if (const QPoint ort = geraet(rand.ort.topLeft());
                deckend.intersects(QRect(ort, rand.bild.size())))
                steinMalen(rand.bild, index, x, y, ort);
    } else {
        bildschirmFesthalten();
        steinMalen(m_bildschirm, index, x, y);
        m_silberAb = std::max(m_silberAb, links + 4 * Zelle);
    }
    emit bildschirmGeaendert(QRect(links, y * Zelle + 1, 4 * Zelle, 4 * Zelle));
}

void Feldbild::insBildZeichnen(std::uint32_t index, int x, int y) {
    steinMalen(m_spielBild, index, x, y);
    vermerken(index, x, y);
}

void Feldbild::steinZeigen(std::uint32_t typ, int x, int y) {
    aufBildschirmZeichnen(typ, x, y);
    insBildZeichnen(typ, x, y);
}

void Feldbild::steinLoeschen(std::uint32_t typ, int x, int y) {
    aufBildschirmZeichnen(typ + SteinTypen, x, y);
    insBildZeichnen(typ + SteinTypen, x, y);
}

void Feldbild::barriereSetzen(std::uint32_t typ, int x, int y) {
    // A screen that has not been repainted yet shows none of the picture.
    if (m_schirm != Schirm::Leer)
        bildschirmFesthalten();
    insBildZeichnen(typ, x, y);
    Invalidate();
}

void Feldbild::abspannZeigen(AbspannMaler maler) {
    if (m_schirm != Schirm::Leer)
        bildschirmFesthalten();
    maler(m_spielBild);
    m_abspann = std::move(maler);
    // The caption lies within the field's cells; the record of each holds its part.
    for (int spalte = 1; spalte < Zellen; ++spalte)
        for (int reihe = 1; reihe < Zellen; ++reihe) {
            const Lage lage{Abspann, 0, std::int8_t(reihe)};
            m_zellen[spalte][reihe].ganz.auflegen(lage);
            m_zellen[spalte][reihe].letzteSpalte.auflegen(lage);
        }
    Invalidate();
}

void Feldbild::BildLoeschen() {
    if (m_schirm != Schirm::Leer)
        bildschirmFesthalten();
    m_spielBild.fill(Feldfarbe);
    zellenLeeren();
    Invalidate();
}

void Feldbild::Invalidate() {
    if (m_neuZeichnenAngefordert)
        return;
    m_neuZeichnenAngefordert = true;
    emit neuZeichnenAngefordert();
}

void Feldbild::SpielfeldPaintBoxPaint(std::uint32_t breite) {
    m_neuZeichnenAngefordert = false;
    m_blinkUmgekehrt = false;
    const int rechts = int(breite) * Zelle;
    m_schirmInvertiert = m_copyMode == CopyMode::Invertieren;
    if (m_copyMode == CopyMode::Kopieren) {
        // The screen shows the picture in the rectangle and the panel's silver around it; the
        // last pixel column and row of the field are left to that silver.
        m_gezeigtRechts = rechts;
        ohneEigenesBild();
        m_schirm = Schirm::Kopiert;
        emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
        return;
    }
    // During the row clearing the copy inverts what is there, the panel's silver. Only what
    // the rectangle does not cover is filled: right of the field, what an earlier or wider
    // field showed.
    bildschirmFesthalten();
    m_gezeigtRechts = rechts;
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, 0, BildSeite, 1)), Feldfarbe);
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, FeldUnten, BildSeite, BildSeite)), Feldfarbe);
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, 1, 1, FeldUnten)), Feldfarbe);
    rechteckFuellen(m_bildschirm,
                    geraet(ltrb(rechts, 1, std::max(m_silberAb, rechts + 1), FeldUnten)),
                    Feldfarbe);
    m_silberAb = rechts + 1;
    rechteckFuellen(m_bildschirm, geraet(kopierRechteck(rechts)), Feldfarbe ^ 0x00ffffffu);
    emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
}

void Feldbild::blinkenBeginnen() {
    m_copyMode = CopyMode::Invertieren;
}

void Feldbild::blinkenAbbrechen() {
    m_copyMode = CopyMode::Kopieren;
}

void Feldbild::streifenKopieren(CopyMode modus) {
    const int rechts = int(m_blinkBreite) * Zelle;
    bildschirmFesthalten();
    for (const std::uint32_t reihe : m_blinkReihen) {
        const int r = int(reihe);
        const QRect streifen = ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle);
        const QRect pixel = geraet(streifen);
        rechteckKopieren(m_bildschirm, pixel, m_spielBild, pixel, modus);
        emit bildschirmGeaendert(streifen);
    }
}

void Feldbild::reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite) {
    m_blinkReihen.assign(reihen.begin(), reihen.end());
    m_blinkBreite = breite;
    if (m_copyMode == CopyMode::Invertieren)
        m_blinkUmgekehrt = !m_blinkUmgekehrt;
    streifenKopieren(m_copyMode);
}

void Feldbild::reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite) {
    m_copyMode = CopyMode::Kopieren;
    const int rechts = int(breite) * Zelle;
    const int spalten = std::min(int(breite), Zellen - 1);
    // Where cells differ in size a row's pixels do not fit the row below: the rows are drawn
    // anew from the record instead.
    const bool verschieben = zellenGleich(m_dichte);
    int bisReihe = 0;
    for (const std::uint32_t reihe : reihen) {
        const int r = int(reihe);
        bisReihe = std::max(bisReihe, r);
        if (verschieben) {
            rechteckFuellen(m_spielBild,
                            geraet(ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle + 1)), Feldfarbe);
            if (r > 1)
                rechteckKopieren(m_spielBild, geraet(ltrb(1, Zelle + 1, rechts, r * Zelle)),
                                 m_spielBild, geraet(ltrb(1, 1, rechts, (r - 1) * Zelle)),
                                 CopyMode::Kopieren);
            rechteckFuellen(m_spielBild, geraet(ltrb(1, 1, rechts, Zelle + 1)), Feldfarbe);
        }

        // The same in the record. The field's last pixel column stays where it is, and the
        // copy ends above row r's last pixel row, which stays silver.
        for (int spalte = 1; spalte <= spalten; ++spalte) {
            auto& zellen = m_zellen[spalte];
            if (spalte < int(breite)) {
                std::move_backward(zellen.begin() + 1, zellen.begin() + r, zellen.begin() + r + 1);
                zellen[1] = {};
                if (r > 1)
                    zellen[r].letzteSpalte.auflegen({Linie, 0, 0});
            } else {
                for (int z = r; z > 1; --z)
                    zellen[z].ganz = zellen[z - 1].ganz;
                zellen[1].ganz = {};
            }
            if (r > 1)
                zellen[r].ganz.auflegen({Linie, 0, 0});
        }
    }
    if (!verschieben) {
        const QImage abspann = abspannBild();
        for (int spalte = 1; spalte <= spalten; ++spalte)
            for (int reihe = 1; reihe <= std::min(bisReihe, Zellen - 1); ++reihe)
                zelleNeuMalen(m_spielBild, spalte, reihe, abspann);
    }
    m_blinkReihen.clear();
    m_blinkUmgekehrt = false;
    Invalidate();
}

} // namespace quaderfall
