#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

namespace quaderfall {

// Describes every object of exactly the class `Klasse` to assistive technology by what
// `machen` makes of it. Qt asks the factories once per object, with the class names from the
// object's own up to QObject, and keeps a factory only once however often it is installed, so
// each constructor may call this.
template <typename Klasse, QAccessibleInterface* (*machen)(Klasse*)> void zugangAnmelden() {
    QAccessible::installFactory(
        [](const QString& klasse, QObject* objekt) -> QAccessibleInterface* {
            auto* k = qobject_cast<Klasse*>(objekt);
            return k && klasse == QLatin1String(Klasse::staticMetaObject.className()) ? machen(k)
                                                                                      : nullptr;
        });
}

} // namespace quaderfall
