#pragma once

// The real window for the offscreen tests: a seeded or scripted random generator, a clock set
// by hand, and a fresh working directory for Top5.dat.

#include "app/spielform.h"
#include "widgets/listbox.h"
#include "widgets/spielfeldanzeige.h"
#include "zufallsfolge.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <random>

namespace quaderfall::test {

struct TestFenster {
    QTemporaryDir ordner;
    std::int64_t uhr = 5'000'000;
    std::mt19937 erzeuger{42};
    std::deque<std::uint32_t> folge;
    std::unique_ptr<SpielForm> form;

    // `vorher` may prepare the directory (a Top5.dat) before the window is created.
    // `top5` puts the highscores elsewhere, such as beside another window's.
    explicit TestFenster(const std::function<void(const QString&)>& vorher = {},
                         const QString& top5 = {}) {
        if (vorher)
            vorher(ordner.path());
        m_pfad = top5.isEmpty() ? ordner.filePath(QStringLiteral("Top5.dat")) : top5;
        form = std::make_unique<SpielForm>(
            [this](std::uint32_t n) { return naechsteZahl(folge, erzeuger, n); },
            [this] { return uhr; }, m_pfad);
    }
    QString pfad() const { return m_pfad; }
    SpielForm* operator->() { return form.get(); }
    Spiel& spiel() { return form->spiel(); }
    Feldbild& feld() { return form->feld(); }

private:
    QString m_pfad;
};

// The rows of a list that are selected.
inline QList<int> gewaehlt(const QListWidget* liste) {
    QList<int> zeilen;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected())
            zeilen << i;
    return zeilen;
}

struct Fehlerbox {
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
};

// Runs `ausloeser`, answers the error box it opens and returns what the box showed.
inline Fehlerbox fehlerboxVon(const std::function<void()>& ausloeser) {
    Fehlerbox gesehen;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            gesehen = {box->windowTitle(), box->text(), box->icon()};
            box->accept();
        }
    });
    wache.start(10);
    ausloeser();
    return gesehen;
}

} // namespace quaderfall::test
