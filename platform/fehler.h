#pragma once

#include <QString>
#include <stdexcept>

namespace quaderfall {

// An error raised by a handler; the window shows its text in an error box and goes on.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace quaderfall
