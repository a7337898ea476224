// The window's keys: which character a key types, which move it asks for, and the window's key
// handler, which sees every key before the control with the focus.

#include "tasten.h"

#include "app/spielform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <array>
#include <utility>

namespace quaderfall {

std::optional<Zug> zugFuer(QChar zeichen) {
    static constexpr std::array<std::pair<char16_t, Zug>, 6> Tasten{{
        {u'1', Zug::NachLinks},
        {u'2', Zug::FreierFall},
        {u'3', Zug::NachRechts},
        {u'4', Zug::Linksdrehung},
        {u'5', Zug::SteinHalten},
        {u'6', Zug::Rechtsdrehung},
    }};
    for (const auto& [taste, zug] : Tasten)
        if (zeichen == QChar(taste))
            return zug;
    return std::nullopt;
}

std::optional<QChar> getipptesZeichen(const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text.isEmpty())
        return std::nullopt;
    const QChar zeichen = text.front();
    if (zeichen == QChar(0x7f) ||
        (modifiers.testFlag(Qt::ControlModifier) && zeichen.unicode() >= 0x20))
        return std::nullopt;
    if (modifiers.testFlag(Qt::AltModifier))
        return QChar();
    return zeichen;
}

bool SpielForm::FormKeyPress(QChar Key) {
    // Without a game the key goes on to the control with the focus, such as the name box.
    if (m_spiel->FallTimer.interval() == 0)
        return false;
    if (const auto zug = zugFuer(Key))
        m_spiel->ziehen(*zug);
    // While a game runs every character is the game's.
    return true;
}

bool SpielForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress || !objekt->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(objekt);
    // The window sees each key once, before the control with the focus.
    QWidget* empfaenger = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != empfaenger || widget->window() != this)
        return false;
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab)
        return false;
    // A focused button takes Return and Space as a click, as buttons on the classic desktop
    // do, so that the game can be played without a mouse. Space clicks when it is let go,
    // which the button does itself.
    if (auto* knopf = qobject_cast<QPushButton*>(widget)) {
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            if (!taste->isAutoRepeat())
                knopf->click();
            return true;
        }
        if (taste->key() == Qt::Key_Space)
            return false;
    }
    const auto zeichen = getipptesZeichen(taste->text(), taste->modifiers());
    return zeichen && FormKeyPress(*zeichen);
}

} // namespace quaderfall
