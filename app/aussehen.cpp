/*
 * Gives the window a fixed look through a palette and a font, which its child controls inherit.
 * enger and farbeSetzen read a widget's current font or palette, change one property and set it
 * back, so order matters: fensterAussehen lays down the whole palette first and only then swaps in
 * the form's colour, which the palette would otherwise overwrite.
 */
#include "aussehen.h"

#include "platform/schrift.h"

#include <QLabel>
#include <QWidget>

#include <iterator>

namespace quaderfall {

QPalette spielPalette() {
    struct Farbe {
        QPalette::ColorRole rolle;
        QColor normal;   // active and inactive window
        QColor gesperrt; // disabled control
    };
    const QColor schwarz(0, 0, 0);
    const QColor weiss(255, 255, 255);
    const QColor grau(239, 239, 239);
    const QColor gesperrteSchrift(190, 190, 190);
    // One row per role: a role listed twice would still satisfy the count below while another
    // stayed unset.
    const Farbe farben[] = {
        {QPalette::WindowText, schwarz, gesperrteSchrift},
        {QPalette::Button, grau, grau},
        {QPalette::Light, weiss, weiss},
        {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
        {QPalette::Dark, QColor(159, 159, 159), gesperrteSchrift},
        {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
        {QPalette::Text, schwarz, gesperrteSchrift},
        {QPalette::BrightText, weiss, weiss},
        {QPalette::ButtonText, schwarz, gesperrteSchrift},
        {QPalette::Base, weiss, grau},
        {QPalette::Window, grau, grau},
        {QPalette::Shadow, QColor(118, 118, 118), QColor(177, 177, 177)},
        {QPalette::Highlight, QColor(48, 140, 198), QColor(145, 145, 145)},
        {QPalette::HighlightedText, weiss, weiss},
        {QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
        {QPalette::LinkVisited, QColor(255, 0, 255), QColor(255, 0, 255)},
        {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
        {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
        {QPalette::ToolTipText, schwarz, schwarz},
        {QPalette::PlaceholderText, QColor(0, 0, 0, 128), QColor(0, 0, 0, 128)},
    };
    // Every role but NoRole, which names no colour.
    static_assert(std::size(farben) == QPalette::NColorRoles - 1);
    QPalette p;
    for (const Farbe& f : farben) {
        p.setColor(QPalette::Active, f.rolle, f.normal);
        p.setColor(QPalette::Inactive, f.rolle, f.normal);
        p.setColor(QPalette::Disabled, f.rolle, f.gesperrt);
    }
    return p;
}

void fensterAussehen(QWidget* fenster) {
    fenster->setPalette(spielPalette());
    farbeSetzen(fenster, Fensterfarbe);
    fenster->setFont(grundschrift());
}

QFont schrift(int pixel) {
    QFont f(schriftfamilie());
    // Pixels, not points, so that text keeps its size in the fixed pixel geometry whatever the
    // screen's DPI.
    f.setPixelSize(pixel);
    return f;
}

QFont grundschrift() {
    return schrift(11);
}

QLabel* label(QWidget* parent, const QRect& geometrie, const QString& text, int pixel) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometrie);
    // A classic label writes its text from its top edge, not centred in its height.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With 0 the label gets no font of its own and keeps following its parent's.
    if (pixel > 0)
        l->setFont(schrift(pixel));
    return l;
}

void enger(QWidget* w) {
    QFont f = w->font();
    // In pixels per letter: a caption of 10 characters gets about 3 pixels narrower. A later
    // setFont would undo it.
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    w->setFont(f);
}

void farbeSetzen(QWidget* w, QRgb farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(farbe));
    w->setPalette(p);
    // A child widget normally lets its parent's background show through; without this the new
    // Window colour would not be painted.
    w->setAutoFillBackground(true);
}

} // namespace quaderfall
