#include "spiel.h"

#include "platform/zahltext.h"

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
} // namespace

Spiel::Spiel(SteinBilder bilder, Zufall zufall, Uhr uhr, int dichte)
    : m_bilder(std::move(bilder)), m_zufall(std::move(zufall)), m_uhr(std::move(uhr)),
      m_dichte(dichte) {
    Q_ASSERT(dichte >= 1);
    SpielBild = feldBild(dichte);
    // Before its first repaint the paint box shows the panel's silver behind it, whatever the
    // picture holds by then.
    raenderLeeren();
}

void Spiel::raenderLeeren() {
    const int rechts = m_gezeigtRechts;
    const int unten = int(Hoehe) * Zelle;
    m_raender = {{{QRect(0, 0, 1, unten + 1), {}},
                  {QRect(0, 0, rechts + 1, 1), {}},
                  {QRect(rechts, 0, 1, unten + 1), {}},
                  {QRect(0, unten, rechts + 1, 1), {}}}};
    for (Rand& rand : m_raender) {
        rand.bild = QImage(rand.ort.size() * m_dichte, QImage::Format_ARGB32_Premultiplied);
        rand.bild.setDevicePixelRatio(m_dichte);
        rand.bild.fill(0);
    }
}

void Spiel::ansichtMalen(QImage& ziel) const {
    ziel.fill(Feldfarbe);
    if (m_schirmLeer)
        return;
    const QRect kopiert = geraet(kopierRechteck(m_gezeigtRechts));
    rechteckKopieren(ziel, kopiert, SpielBild, kopiert, CopyMode::Kopieren);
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

void Spiel::bildschirmFesthalten() {
    if (!m_bildschirm.isNull())
        return;
    m_bildschirm = eigenesBild(QSize(BildSeite, BildSeite) * m_dichte, QImage::Format_RGB32);
    m_bildschirm.setDevicePixelRatio(m_dichte);
    ansichtMalen(m_bildschirm);
    m_schirmLeer = false;
    m_silberAb = m_gezeigtRechts + 1;
    m_zusammengesetzt = QImage();
}

const QImage& Spiel::bildschirm() const {
    if (!m_bildschirm.isNull())
        return m_bildschirm;
    m_zusammengesetzt = feldBild(m_dichte);
    ansichtMalen(m_zusammengesetzt);
    return m_zusammengesetzt;
}

void Spiel::bildschirmMalen(QPainter& maler, const QRect& bereich) const {
    if (!m_bildschirm.isNull()) {
        maler.drawImage(bereich.topLeft(), m_bildschirm, geraet(bereich));
        return;
    }
    const QRect kopiert = m_schirmLeer ? QRect() : bereich & kopierRechteck(m_gezeigtRechts);
    for (const QRect& silber : QRegion(bereich).subtracted(kopiert))
        maler.fillRect(silber, QColor::fromRgb(Feldfarbe));
    if (!kopiert.isEmpty())
        maler.drawImage(kopiert.topLeft(), SpielBild, geraet(kopiert));
    for (const Rand& rand : m_raender)
        if (rand.ort.intersects(bereich))
            maler.drawImage(rand.ort.topLeft(), rand.bild);
}

QImage& Spiel::bildFuerNeuzeichnen() {
    // A screen that has not been repainted yet shows none of the picture.
    if (!m_schirmLeer)
        bildschirmFesthalten();
    return SpielBild;
}

void Spiel::dichteSetzen(int dichte, SteinBilder bilder) {
    Q_ASSERT(dichte >= 1);
    m_bilder = std::move(bilder);
    if (dichte == m_dichte)
        return;
    // The grid does not tell which picture lies where, so the pixels are carried over; all
    // drawing from now on is at the new density.
    bildschirmFesthalten();
    m_dichte = dichte;
    SpielBild = umrechnen(SpielBild, dichte);
    QImage schirm = eigenesBild(QSize(BildSeite, BildSeite) * dichte, QImage::Format_RGB32);
    schirm.setDevicePixelRatio(dichte);
    rechteckKopieren(schirm, schirm.rect(), umrechnen(m_bildschirm, dichte), schirm.rect(),
                     CopyMode::Kopieren);
    m_bildschirm = schirm;
    raenderLeeren();
    emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
}

bool Spiel::SteinPasst(std::uint32_t typ, std::int32_t x, std::int32_t y) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (SteinMuster[typ][c][r] == 0)
                continue;
            const std::int64_t spalte = std::int64_t(x) + c + 1;
            const std::int64_t reihe = std::int64_t(y) + r + 1;
            if (spalte < 0 || reihe < 0 || spalte > std::int64_t(Breite) ||
                reihe > std::int64_t(Hoehe) || Spielfeld[spalte][reihe] != 0)
                return false;
        }
    }
    return true;
}

void Spiel::SteinVersetzen(std::uint32_t typ, std::int32_t x, std::int32_t y) {
    if (!SteinFaellt)
        return;
    bildZeichnen(SteinTyp + SteinTypen, SteinX * Zelle + 1, SteinY * Zelle + 1);
    SteinX = x;
    SteinY = y;
    SteinTyp = typ;
    bildZeichnen(SteinTyp, SteinX * Zelle + 1, SteinY * Zelle + 1);
}

void Spiel::steinZeichnen(QImage& ziel, std::uint32_t index, int x, int y) const {
    m_bilder[index].zeichnen(ziel, x * m_dichte, y * m_dichte);
}

void Spiel::aufBildschirmZeichnen(std::uint32_t index, int x, int y) {
    bildschirmFesthalten();
    steinZeichnen(m_bildschirm, index, x, y);
    m_silberAb = std::max(m_silberAb, x + 4 * Zelle);
    emit bildschirmGeaendert(QRect(x, y, 4 * Zelle, 4 * Zelle));
}

void Spiel::bildZeichnen(std::uint32_t index, int x, int y) {
    // While the screen is the picture with its margins, a drawing that stays within the copied
    // rectangle and its margins needs the picture and the margins only.
    const MaskiertesBild& bild = m_bilder[index];
    const QRect deckend = bild.deckendeFlaeche().translated(QPoint(x, y) * m_dichte);
    // Beyond the top and left edges nothing is drawn; right and bottom the margins end.
    const bool innerhalb = deckend.right() < (m_gezeigtRechts + 1) * m_dichte &&
                           deckend.bottom() < (int(Hoehe) * Zelle + 1) * m_dichte;
    if (!m_bildschirm.isNull() || m_schirmLeer || !innerhalb) {
        aufBildschirmZeichnen(index, x, y);
    } else {
        for (Rand& rand : m_raender)
            bild.zeichnen(rand.bild, (x - rand.ort.x()) * m_dichte, (y - rand.ort.y()) * m_dichte);
        emit bildschirmGeaendert(QRect(x, y, 4 * Zelle, 4 * Zelle));
    }
    steinZeichnen(SpielBild, index, x, y);
}

void Spiel::BildLoeschen() {
    bildFuerNeuzeichnen().fill(Feldfarbe);
    Invalidate();
}

void Spiel::Invalidate() {
    if (m_neuZeichnenAngefordert)
        return;
    m_neuZeichnenAngefordert = true;
    emit neuZeichnenAngefordert();
}

void Spiel::SpielfeldPaintBoxPaint() {
    m_neuZeichnenAngefordert = false;
    const int rechts = int(Breite) * Zelle;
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
    const int unten = int(Hoehe) * Zelle;
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, 0, BildSeite, 1)), Feldfarbe);
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, unten, BildSeite, BildSeite)), Feldfarbe);
    rechteckFuellen(m_bildschirm, geraet(ltrb(0, 1, 1, unten)), Feldfarbe);
    rechteckFuellen(m_bildschirm, geraet(ltrb(rechts, 1, std::max(m_silberAb, rechts + 1), unten)),
                    Feldfarbe);
    m_silberAb = rechts + 1;
    rechteckFuellen(m_bildschirm, geraet(kopierRechteck(rechts)), Feldfarbe ^ 0x00ffffffu);
    emit bildschirmGeaendert(QRect(0, 0, BildSeite, BildSeite));
}

void Spiel::punkteAnzeigen() {
    emit punkteGeaendert(ZahlText(Punkte, 6));
}

void Spiel::starten() {
    DemoTimer.setInterval(0);
    SpielStarten();
}

void Spiel::stoppen() {
    FallTimer.setInterval(0);
    DemoTimer.setInterval(800);
}

void Spiel::animationAbbrechen() {
    // A clearing animation left running by Stopp must not reach into the new game.
    if (!LoeschTimer.enabled())
        return;
    LoeschTimer.setEnabled(false);
    m_copyMode = CopyMode::Kopieren;
    FallTimer.setEnabled(true);
}

void Spiel::SpielStarten() {
    animationAbbrechen();
    for (std::uint32_t r = 1; r <= Hoehe; ++r)
        Spielfeld[0][r] = 1;
    for (std::uint32_t c = 1; c <= Breite; ++c)
        for (std::uint32_t r = 1; r <= Hoehe; ++r)
            Spielfeld[c][r] = 0;
    BildLoeschen();
    SteinFaellt = false;
    Halten = false;
    for (std::uint32_t r = 1; r <= Hoehe; ++r)
        BarrierenReihe[r] = false;
    if (Barrieren > 0)
        BarrierenSetzen();
    FallTimer.setInterval(StartIntervall);
    Level = 1;
    emit levelGeaendert(ZahlText(Level, 3));
    LetzteStufe = jetzt();
    Punkte = 0;
    punkteAnzeigen();
}

void Spiel::NeuerStein() {
    SteinTyp = zufall(SteinTypen);
    for (;;) {
        SteinX = std::int32_t(zufall(Breite));
        if (SteinX <= std::int32_t(Breite) - 4)
            return;
        bool abgelehnt = false;
        for (int c = 1; c <= 3; ++c)
            for (int r = 0; r <= 2; ++r)
                if (SteinMuster[SteinTyp][c][r] == 1 && SteinX + c >= std::int32_t(Breite))
                    abgelehnt = true;
        if (!abgelehnt)
            return;
    }
}

void Spiel::FallTimerTimer() {
    if (!Halten) {
        if (SteinFaellt) {
            if (SteinPasst(SteinTyp, SteinX, SteinY + 1)) {
                SteinVersetzen(SteinTyp, SteinX, SteinY + 1);
                ++Punkte;
                punkteAnzeigen();
            } else {
                SteinFaellt = false;
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        if (SteinMuster[SteinTyp][c][r] == 1)
                            Spielfeld[SteinX + c + 1][SteinY + r + 1] = 1;
            }
        } else if (!ReihenPruefen()) {
            NeuerStein();
            SteinY = 0;
            if (SteinPasst(SteinTyp, SteinX, 0)) {
                SteinFaellt = true;
                bildZeichnen(SteinTyp, SteinX * Zelle + 1, SteinY * Zelle + 1);
                ++Punkte;
                punkteAnzeigen();
            } else {
                FallTimer.setInterval(0);
                emit spielZuEnde();
                DemoTimer.setInterval(800);
            }
        }
    }
    // The level check runs on every tick, also on a held one and on the one that ends the game.
    const std::int64_t nun = jetzt();
    if (nun - LetzteStufe > 60000) {
        LetzteStufe = nun;
        FallTimer.setInterval(FallTimer.interval() * 9 / 10);
        ++Level;
        emit levelGeaendert(ZahlText(Level, 3));
    }
    Halten = false;
}

} // namespace quaderfall
