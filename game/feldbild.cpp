#include "feldbild.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace quaderfall {

namespace {
QImage feldBild(int dichte) {
    QImage bild(BildSeite * dichte, BildSeite * dichte, QImage::Format_RGB32);
    bild.setDevicePixelRatio(dichte);
    bild.fill(Feldfarbe);
    return bild;
}

// The same picture at another density; every device pixel takes the nearest one of before.
QImage umrechnen(const QImage& bild, int dichte) {
    QImage neu = bild.scaled(BildSeite * dichte, BildSeite * dichte, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    neu.setDevicePixelRatio(dichte);
    return neu;
}

// The rectangle that a repaint copies for a field whose right edge is `rechts`.
QRect kopierRechteck(int rechts) {
    return ltrb(1, 1, rechts, FeldUnten);
}
} // namespace

Feldbild::Feldbild(SteinBilder bilder, int dichte)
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
        rand.bild = QImage(rand.ort.size() * m_dichte, QImage::Format_ARGB32_Premultiplied);
        rand.bild.setDevicePixelRatio(m_dichte);
        rand.bild.fill(0);
    }
}

void Feldbild::ansichtMalen(QImage& ziel) const {
    ziel.fill(Feldfarbe);
    if (m_schirmLeer)
        return;
    const QRect kopiert = geraet(kopierRechteck(m_gezeigtRechts));
    rechteckKopieren(ziel, kopiert, m_spielBild, kopiert, CopyMode::Kopieren);
    for (const Rand& rand : m_raender) {
        const QPoint ort = rand.ort.topLeft() * m_dichte;
        for (int y = 0; y < rand.bild.height(); ++y) {
            const auto* quelle = reinterpret_cast<const QRgb*>(rand.bild.constScanLine(y));
            auto* zeile = reinterpret_cast<QRgb*>(ziel.scanLine(ort.y() + y));
            for (int x = 0; x < rand.bild.width(); ++x)
                if (qAlpha(quelle[x]) != 0)
                    zeile[ort.x() + x] = quelle[x];
        }
    }
}

void Feldbild::bildschirmFesthalten() {
    if (!m_bildschirm.isNull())
        return;
    m_bildschirm = eigenesBild(QSize(BildSeite, BildSeite) * m_dichte, QImage::Format_RGB32);
    m_bildschirm.setDevicePixelRatio(m_dichte);
    ansichtMalen(m_bildschirm);
    m_schirmLeer = false;
    m_silberAb = m_gezeigtRechts + 1;
    m_zusammengesetzt = QImage();
}

// Without an image of its own the screen is composed anew at each call into a shared buffer, so a
// reference from an earlier call shows the new content or, once the buffer is reset, a null image.
const QImage& Feldbild::bildschirm() const {
    if (!m_bildschirm.isNull())
        return m_bildschirm;
    m_zusammengesetzt = feldBild(m_dichte);
    ansichtMalen(m_zusammengesetzt);
    return m_zusammengesetzt;
}

void Feldbild::bildschirmMalen(QPainter& maler, const QRect& bereich) const {
    if (!m_bildschirm.isNull()) {
        maler.drawImage(bereich.topLeft(), m_bildschirm, geraet(bereich));
        return;
    }
    const QRect kopiert = m_schirmLeer ? QRect() : bereich & kopierRechteck(m_gezeigtRechts);
    for (const QRect& silber : QRegion(bereich).subtracted(kopiert))
        maler.fillRect(silber, QColor::fromRgb(Feldfarbe));
    if (!kopiert.isEmpty())
        maler.drawImage(kopiert.topLeft(), m_spielBild, geraet(kopiert));
    for (const Rand& rand : m_raender)
        if (rand.ort.intersects(bereich))
            maler.drawImage(rand.ort.topLeft(), rand.bild);
}

QImage& Feldbild::bildFuerNeuzeichnen() {
    // A screen that has not been repainted yet shows none of the picture.
    if (!m_schirmLeer)
        bildschirmFesthalten();
    return m_spielBild;
}

void Feldbild::dichteSetzen(int dichte, SteinBilder bilder) {
    Q_ASSERT(dichte >= 1);
    m_bilder = std::move(bilder);
    if (dichte == m_dichte)
        return;
    // The grid does not tell which picture lies where, so the pixels are carried over; all
    // drawing from now on is at the new density.
    bildschirmFesthalten();
    m_dichte = dichte;
    m_spielBild = umrechnen(m_spielBild, dichte);
    QImage schirm = eigenesBild(QSize(BildSeite, BildSeite) * dichte, QImage::Format_RGB32);
    schirm.setDevicePixelRatio(dichte);
    rechteckKopieren(schirm, schirm.rect(), umrechnen(m_bildschirm, dichte), schirm.rect(),
                     CopyMode::Kopieren);
    m_bildschirm = schirm;
    raenderLeeren();
    // The piece drawn last is known, so it is drawn for the new density: its cells cleared,
    // then its picture. While rows blink the screen shows them inverted, and there the
    // screen keeps the scaled copy until the repaint.
    if (m_letzterStein) {
        const auto [index, x, y] = *m_letzterStein;
        for (const std::uint32_t bild : {index + std::uint32_t(SteinTypen), index}) {
            steinZeichnen(m_spielBild, bild, x, y);
            if (m_copyMode == CopyMode::Kopieren)
                steinZeichnen(m_bildschirm, bild, x, y);
        }
    }
    emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
}

void Feldbild::steinZeichnen(QImage& ziel, std::uint32_t index, int x, int y) const {
    m_bilder[index].zeichnen(ziel, x * m_dichte, y * m_dichte);
}

void Feldbild::aufBildschirmZeichnen(std::uint32_t index, int x, int y) {
    bildschirmFesthalten();
    steinZeichnen(m_bildschirm, index, x, y);
    m_silberAb = std::max(m_silberAb, x + 4 * Zelle);
    emit bildschirmGeaendert(QRect(x, y, 4 * Zelle, 4 * Zelle));
}

void Feldbild::bildZeichnen(std::uint32_t index, int x, int y) {
    // While the screen is the picture with its margins, a drawing that stays within the copied
    // rectangle and its margins needs the picture and the margins only.
    const MaskiertesBild& bild = m_bilder[index];
    const QRect deckend = bild.deckendeFlaeche().translated(QPoint(x, y) * m_dichte);
    // Beyond the top and left edges nothing is drawn; right and bottom the margins end.
    const bool innerhalb = deckend.right() < (m_gezeigtRechts + 1) * m_dichte &&
                           deckend.bottom() < (FeldUnten + 1) * m_dichte;
    if (!m_bildschirm.isNull() || m_schirmLeer || !innerhalb) {
        aufBildschirmZeichnen(index, x, y);
    } else {
        for (Rand& rand : m_raender)
            bild.zeichnen(rand.bild, (x - rand.ort.x()) * m_dichte, (y - rand.ort.y()) * m_dichte);
        emit bildschirmGeaendert(QRect(x, y, 4 * Zelle, 4 * Zelle));
    }
    steinZeichnen(m_spielBild, index, x, y);
    if (index < std::uint32_t(SteinTypen))
        m_letzterStein = Gezeichnet{index, x, y};
    else
        m_letzterStein.reset();
}

void Feldbild::BildLoeschen() {
    m_letzterStein.reset();
    bildFuerNeuzeichnen().fill(Feldfarbe);
    Invalidate();
}

// Requests are gathered: until SpielfeldPaintBoxPaint() clears the flag, further calls emit
// nothing, so a run of barriereSetzen() calls leads to one signal. Whoever receives the signal has
// to see that the repaint happens, or later requests are lost.
void Feldbild::Invalidate() {
    if (m_neuZeichnenAngefordert)
        return;
    m_neuZeichnenAngefordert = true;
    emit neuZeichnenAngefordert();
}

void Feldbild::SpielfeldPaintBoxPaint(std::uint32_t breite) {
    m_neuZeichnenAngefordert = false;
    const int rechts = int(breite) * Zelle;
    if (m_copyMode == CopyMode::Kopieren) {
        // The screen shows the picture in the rectangle and the panel's silver around it; the
        // last pixel column and row of the field are left to that silver.
        m_bildschirm = QImage();
        m_zusammengesetzt = QImage();
        m_schirmLeer = false;
        m_gezeigtRechts = rechts;
        raenderLeeren();
        emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
        return;
    }
    // During the row clearing the copy inverts what is there, the panel's silver. Only what
    // the rectangle does not cover is filled: right of the field, what an earlier or wider
    // field showed.
    bildschirmFesthalten();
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

void Feldbild::insBildZeichnen(std::uint32_t index, int x, int y) {
    steinZeichnen(bildFuerNeuzeichnen(), index, x, y);
}

void Feldbild::reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite) {
    const int rechts = int(breite) * Zelle;
    bildschirmFesthalten();
    for (const std::uint32_t reihe : reihen) {
        const int r = int(reihe);
        const QRect streifen = ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle);
        const QRect pixel = geraet(streifen);
        rechteckKopieren(m_bildschirm, pixel, m_spielBild, pixel, m_copyMode);
        emit bildschirmGeaendert(streifen);
    }
}

void Feldbild::reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite) {
    m_letzterStein.reset();
    const int rechts = int(breite) * Zelle;
    for (const std::uint32_t reihe : reihen) {
        const int r = int(reihe);
        rechteckFuellen(m_spielBild, geraet(ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle + 1)),
                        Feldfarbe);
        if (r > 1)
            rechteckKopieren(m_spielBild, geraet(ltrb(1, 21, rechts, r * Zelle)), m_spielBild,
                             geraet(ltrb(1, 1, rechts, (r - 1) * Zelle)), CopyMode::Kopieren);
        rechteckFuellen(m_spielBild, geraet(ltrb(1, 1, rechts, 21)), Feldfarbe);
    }
}

} // namespace quaderfall
