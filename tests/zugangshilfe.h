#pragma once

// What the accessibility tests share: Qt's accessibility switched on without a screen reader
// or a bus, as a screen reader switches it on, and the events it would hear recorded.

#include <QAccessible>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quaderfall::test {

struct Gehoert {
    QPointer<QObject> objekt;
    QAccessible::Event art;
    QVariant wert; // the new value of a value change
};

// Switches accessibility on and records every event from then on. One at a time.
class Zuhoerer {
public:
    Zuhoerer() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        ereignisse().clear();
        QAccessible::installUpdateHandler(aufnehmen);
    }
    ~Zuhoerer() { QAccessible::installUpdateHandler(nullptr); }

    // The events of `art` about `objekt`.
    QList<Gehoert> von(const QObject* objekt, QAccessible::Event art) const {
        QList<Gehoert> gefunden;
        for (const Gehoert& g : ereignisse())
            if (g.objekt == objekt && g.art == art)
                gefunden << g;
        return gefunden;
    }
    void vergessen() { ereignisse().clear(); }

private:
    static QList<Gehoert>& ereignisse() {
        static QList<Gehoert> liste;
        return liste;
    }
    static void aufnehmen(QAccessibleEvent* ereignis) {
        QVariant wert;
        if (ereignis->type() == QAccessible::ValueChanged)
            wert = static_cast<QAccessibleValueChangeEvent*>(ereignis)->value();
        ereignisse() << Gehoert{ereignis->object(), ereignis->type(), wert};
    }
};

} // namespace quaderfall::test
