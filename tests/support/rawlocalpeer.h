#pragma once

#include <QByteArray>
#include <QString>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarn::test {

// A peer of a local server made of a bare socket: it writes what it is told and never reads,
// so whatever the server answers piles up on the server's side, as with a hostile program.
class RawLocalPeer
{
public:
    RawLocalPeer() = default;
    RawLocalPeer(const RawLocalPeer&) = delete;
    RawLocalPeer& operator=(const RawLocalPeer&) = delete;
    ~RawLocalPeer() { close(); }

    bool connectTo(const QString& socketPath)
    {
        close();
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = socketPath.toLocal8Bit();
        strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }

    // Writes as much as the socket takes now; false once the server has closed the connection.
    bool write(const QByteArray& bytes)
    {
        int at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK;
            at += int(n);
        }
        return true;
    }

    // The server has closed its end.
    bool closedByServer() const
    {
        pollfd entry{m_fd, POLLRDHUP, 0};
        return m_fd < 0 || (::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)));
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

} // namespace quarn::test
