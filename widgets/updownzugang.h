#pragma once

#include <QAccessibleWidget>

namespace quaderfall {

class UpDown;

// The up-down control as assistive technology sees it: a spin button named by its group box,
// with its value and its limits, set and stepped the way its arrows step it.
class UpDownZugang : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownZugang(UpDown* updown);

    void* interface_cast(QAccessible::InterfaceType typ) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& wert) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& aktion) override;
    QStringList keyBindingsForAction(const QString& aktion) const override;

private:
    UpDown* updown() const;
};

// Tells Qt to describe every UpDown by an UpDownZugang; more calls change nothing.
void updownZugangAnmelden();

} // namespace quaderfall
