#include "unixrelay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

int unixSocket(const std::string& path, bool listen)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        close(fd);
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const auto* raw = reinterpret_cast<const sockaddr*>(&address);
    const bool ok = listen ? bind(fd, raw, sizeof(address)) == 0 && ::listen(fd, 4) == 0
                           : connect(fd, raw, sizeof(address)) == 0;
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

UnixRelay::UnixRelay(std::string listenPath, std::string serverPath)
    : m_listenPath(std::move(listenPath)), m_serverPath(std::move(serverPath))
{
}

UnixRelay::~UnixRelay()
{
    m_stop = true;
    wake();
    if (m_thread.joinable())
        m_thread.join();
    closeFd(m_client);
    closeFd(m_server);
    closeFd(m_listener);
    closeFd(m_wake[0]);
    closeFd(m_wake[1]);
    unlink(m_listenPath.c_str());
}

bool UnixRelay::start()
{
    unlink(m_listenPath.c_str());
    m_listener = unixSocket(m_listenPath, true);
    if (m_listener < 0 || pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_thread = std::thread([this] { run(); });
    return true;
}

size_t UnixRelay::heldUp() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_holdUp ? m_up.size() : 0;
}

size_t UnixRelay::heldDown() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_holdDown ? m_down.size() : 0;
}

void UnixRelay::setHold(bool& flag, bool hold)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        flag = hold;
    }
    wake();
}

void UnixRelay::wake()
{
    if (m_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = write(m_wake[1], &byte, 1);
    }
}

bool UnixRelay::pull(int from, std::string& into)
{
    char buffer[16384];
    const ssize_t n = read(from, buffer, sizeof(buffer));
    if (n <= 0)
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    into.append(buffer, size_t(n));
    return true;
}

void UnixRelay::push(int to, std::string& from, bool held)
{
    std::string out;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (held || from.empty())
            return;
        out.swap(from);
    }
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = write(to, out.data() + done, out.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

void UnixRelay::run()
{
    while (!m_stop) {
        pollfd fds[4] = {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}, {m_client, POLLIN, 0}, {m_server, POLLIN, 0}};
        if (poll(fds, 4, 200) < 0)
            continue;
        if (fds[0].revents) {
            char drain[64];
            while (read(m_wake[0], drain, sizeof(drain)) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            int accepted = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (m_client >= 0) {
                closeFd(accepted);  // one client at a time
            } else {
                m_client = accepted;
                m_server = unixSocket(m_serverPath, false);
                if (m_server < 0)
                    closeFd(m_client);
            }
        }
        if (m_client >= 0 && (fds[2].revents & (POLLIN | POLLHUP)) && !pull(m_client, m_up)) {
            closeFd(m_client);
            closeFd(m_server);
        }
        if (m_server >= 0 && (fds[3].revents & (POLLIN | POLLHUP)) && !pull(m_server, m_down)) {
            closeFd(m_client);
            closeFd(m_server);
        }
        bool holdUp = false;
        bool holdDown = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            holdUp = m_holdUp;
            holdDown = m_holdDown;
        }
        if (m_server >= 0)
            push(m_server, m_up, holdUp);
        if (m_client >= 0)
            push(m_client, m_down, holdDown);
    }
}
