#include "fensterzugang.h"

#include "app/spielform.h"
#include "widgets/updownzugang.h"

#include <QAccessibleWidget>

namespace quaderfall {

void fensterZugangAnmelden() {
    // installFactory adds to a list; a second entry would only be asked in vain.
    static const bool angemeldet = [] {
        QAccessible::installFactory([](const QString& klasse, QObject* objekt) {
            auto* form = qobject_cast<SpielForm*>(objekt);
            return klasse == QLatin1String(SpielForm::staticMetaObject.className()) && form
                       ? static_cast<QAccessibleInterface*>(
                             new QAccessibleWidget(form, QAccessible::Window))
                       : nullptr;
        });
        updownZugangAnmelden();
        return true;
    }();
    Q_UNUSED(angemeldet);
}

} // namespace quaderfall
