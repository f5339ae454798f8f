#include "coturnserver.h"

#include "netns.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace p2ptest {

std::uint16_t freeUdpPort(const std::string& address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    ::close(fd);
    return ntohs(local.sin_port);
}

CoturnServer::CoturnServer(std::string folder, std::string address, std::string netns)
    : m_folder(std::move(folder)), m_address(std::move(address)), m_netns(std::move(netns))
{
}

CoturnServer::~CoturnServer()
{
    stop();
}

bool CoturnServer::start()
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A namespace of the test's own has every port free.
        if (startOn(m_netns.empty() ? freeUdpPort(m_address) : std::uint16_t(3478 + attempt)))
            return true;
        stop();
    }
    m_error = "coturn did not answer on " + m_address;
    return false;
}

bool CoturnServer::startOn(std::uint16_t port)
{
    m_port = port;
    std::vector<std::string> args;
    if (!m_netns.empty())
        args = {"ip", "netns", "exec", m_netns};
    // UDP only: the port is free for UDP, but its TCP twin may be any loopback connection's own
    // port in a busy suite, and turnserver retries a listener it cannot bind for ever instead
    // of ending, so a TCP listener would hold the start to its deadline on every attempt.
    const std::vector<std::string> own = {"turnserver", "-n", "--listening-ip=" + m_address,
                                          "--listening-port=" + std::to_string(port), "--stun-only", "--no-cli",
                                          "--log-file=stdout", "--pidfile=" + m_folder + "/turnserver.pid",
                                          "--no-tcp", "--no-tls", "--no-dtls"};
    args.insert(args.end(), own.begin(), own.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = m_folder + "/turnserver.log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_error = std::string("cannot start turnserver: ") + std::strerror(rc);
        return false;
    }
    m_pid = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (answers())
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
    }
    return false;
}

// One Binding Request from a throw-away socket, answered within 200 ms.
bool CoturnServer::answers() const
{
    if (!m_netns.empty()) {
        bool ok = false;
        CoturnServer probe(m_folder, m_address);
        probe.m_port = m_port;
        inNetworkNamespace(m_netns, [&] { ok = probe.answers(); });
        return ok;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_port);
    ::inet_pton(AF_INET, m_address.c_str(), &server.sin_addr);
    unsigned char request[20] = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ::sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&server), sizeof server);
    pollfd entry{fd, POLLIN, 0};
    const bool ok = ::poll(&entry, 1, 200) == 1;
    ::close(fd);
    return ok;
}

void CoturnServer::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 50 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::waitpid(m_pid, &status, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
    }
    m_pid = -1;
}

} // namespace p2ptest
