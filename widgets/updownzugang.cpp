/*
 * Translates between Qt's accessibility calls and the live control, keeping no copy of its value
 * or limits. Queries read the control directly, while changes go through its waehlen() and
 * schritt(), so they wrap, clamp and emit clicked() as keys do. The factory at the end makes one
 * such interface for a control when Qt asks.
 */
#include "updownzugang.h"

#include "widgets/updown.h"
#include "widgets/zugang.h"

namespace quaderfall {

UpDownZugang::UpDownZugang(UpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

UpDown* UpDownZugang::updown() const {
    return static_cast<UpDown*>(widget());
}

void* UpDownZugang::interface_cast(QAccessible::InterfaceType typ) {
    if (typ == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(typ);
}

QString UpDownZugang::text(QAccessible::Text t) const {
    // The number beside the arrows is a label of its own; the control says it as its value.
    if (t == QAccessible::Value)
        return QString::number(updown()->position());
    return QAccessibleWidget::text(t);
}

QVariant UpDownZugang::currentValue() const {
    return updown()->position();
}

void UpDownZugang::setCurrentValue(const QVariant& wert) {
    // A direct call is not stopped by the disabled state as mouse and key input is, so it is
    // checked here and in doAction().
    if (updown()->isEnabled())
        updown()->waehlen(wert.toInt());
}

QVariant UpDownZugang::maximumValue() const {
    return updown()->maximum();
}

QVariant UpDownZugang::minimumValue() const {
    return updown()->minimum();
}

QVariant UpDownZugang::minimumStepSize() const {
    return 1;
}

QStringList UpDownZugang::actionNames() const {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void UpDownZugang::doAction(const QString& aktion) {
    if (!updown()->isEnabled())
        return;
    if (aktion == increaseAction())
        updown()->schritt(+1);
    else if (aktion == decreaseAction())
        updown()->schritt(-1);
    else
        QAccessibleWidget::doAction(aktion);
}

QStringList UpDownZugang::keyBindingsForAction(const QString& aktion) const {
    // One key is named for each action, though UpDown::keyPressEvent() also steps on Right and
    // Left.
    if (aktion == increaseAction())
        return {QStringLiteral("Up")};
    if (aktion == decreaseAction())
        return {QStringLiteral("Down")};
    return QAccessibleWidget::keyBindingsForAction(aktion);
}

namespace {
QAccessibleInterface* updownZugang(UpDown* updown) {
    return new UpDownZugang(updown);
}
} // namespace

void updownZugangAnmelden() {
    zugangAnmelden<UpDown, updownZugang>();
}

} // namespace quaderfall
