#pragma once

// Helpers for the tests of the highscore file.

#include "highscores/bestenliste.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quaderfall::test {

inline void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

inline QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return "(nicht lesbar)";
    return datei.readAll();
}

// The table the file at `pfad` holds.
inline Bestenliste listeIn(const QString& pfad) {
    return Bestenliste::ausBytes(lesen(pfad));
}

// How often `name` stands with `punkte` in the table of `breite`.
inline int eintraege(const Bestenliste& liste, std::uint32_t breite, std::uint32_t punkte,
                     const QString& name) {
    int n = 0;
    for (int platz = 0; platz < Bestenliste::Plaetze; ++platz)
        n += liste.punktzahl(breite, platz) == punkte && liste.name(breite, platz) == name;
    return n;
}

inline QByteArray zufallsBytes(qsizetype anzahl, quint32 saat) {
    QRandomGenerator zufall(saat);
    QByteArray bytes(anzahl, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(zufall.bounded(256));
    return bytes;
}

// A Unix socket at `pfad`: it exists, is no directory, and open() refuses it even for root.
// Closes on destruction; the socket file stays until its directory goes.
class SocketDatei {
public:
    explicit SocketDatei(const QString& pfad) : m_sock(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const QByteArray lokal = QFile::encodeName(pfad);
        if (m_sock < 0 || lokal.size() >= qsizetype(sizeof adresse.sun_path))
            return;
        std::copy(lokal.begin(), lokal.end(), adresse.sun_path);
        m_gebunden = ::bind(m_sock, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    }
    ~SocketDatei() {
        if (m_sock >= 0)
            ::close(m_sock);
    }
    SocketDatei(const SocketDatei&) = delete;
    SocketDatei& operator=(const SocketDatei&) = delete;

    bool gebunden() const { return m_gebunden; }

private:
    int m_sock;
    bool m_gebunden = false;
};

// Another game in the middle of its save: the kernel's lock on the file that `pfad` names,
// through a descriptor of its own, until freigeben() or the end of the scope.
class FremdeSperre {
public:
    explicit FremdeSperre(const QString& pfad)
        : m_fd(::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC)) {
        m_gesperrt = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~FremdeSperre() { freigeben(); }
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;
    bool gesperrt() const { return m_gesperrt; }
    void freigeben() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_gesperrt = false;
};

// The user nobody, whom a test run as root plays for a player without root's rights.
constexpr uid_t Niemand = 65534;

// Runs `pruefung` in a child process as nobody: 0 when it passed, 3 when the rights could not
// be dropped. So a test run as root also covers what only an ordinary player meets.
inline int alsNiemand(const std::function<void()>& pruefung) {
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(Niemand, Niemand, Niemand) != 0 ||
            ::setresuid(Niemand, Niemand, Niemand) != 0)
            ::_exit(3);
        pruefung();
        std::fflush(nullptr);
        ::_exit(QTest::currentTestFailed() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace quaderfall::test
