#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

namespace quaderfall {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) into a Qt signal, so
// that the program ends through its normal path. The handler only writes a byte into a socket
// pair; the event loop reads it.
class Beendigungssignale : public QObject {
    Q_OBJECT

public:
    explicit Beendigungssignale(QObject* parent = nullptr);
    ~Beendigungssignale() override;

signals:
    void empfangen(int signal);

private:
    static constexpr std::array Signale = {SIGTERM, SIGINT, SIGHUP};

    void lesen();

    QSocketNotifier* m_melder = nullptr;
    // What each signal did before, given back at the end.
    std::array<struct sigaction, Signale.size()> m_vorher{};
};

} // namespace quaderfall
