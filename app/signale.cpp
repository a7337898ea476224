#include "signale.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace quaderfall {

namespace {

// A signal handler can reach nothing but what is global; this is set once before any handler
// is installed and only read there.
int schreibEnde = -1;

void handler(int signal) {
    const int gesichert = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // Nothing to do if the socket is full: a byte for the event loop is already there.
    [[maybe_unused]] const auto n = ::write(schreibEnde, &byte, 1);
    errno = gesichert;
}

} // namespace

Beendigungssignale::Beendigungssignale(QObject* parent) : QObject(parent) {
    int paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0)
        return;
    schreibEnde = paar[0];
    m_melder = new QSocketNotifier(paar[1], QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &Beendigungssignale::lesen);

    struct sigaction aktion {};
    aktion.sa_handler = handler;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signale.size(); ++i) {
        ::sigaction(Signale[i], nullptr, &m_vorher[i]);
        // A signal ignored from the start stays ignored, as under nohup or in the background.
        if (m_vorher[i].sa_handler != SIG_IGN)
            ::sigaction(Signale[i], &aktion, nullptr);
    }
}

Beendigungssignale::~Beendigungssignale() {
    if (!m_melder)
        return;
    for (std::size_t i = 0; i < Signale.size(); ++i)
        ::sigaction(Signale[i], &m_vorher[i], nullptr);
    const int leseEnde = int(m_melder->socket());
    delete m_melder;
    ::close(leseEnde);
    ::close(std::exchange(schreibEnde, -1));
}

void Beendigungssignale::lesen() {
    unsigned char byte = 0;
    while (::read(int(m_melder->socket()), &byte, 1) == 1)
        emit empfangen(byte);
}

} // namespace quaderfall
