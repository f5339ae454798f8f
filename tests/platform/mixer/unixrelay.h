#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// Stands between one client and a server on a Unix socket, on a thread of its own, and can hold
// back what goes either way: held bytes are kept in order and go on when released.
class UnixRelay
{
public:
    UnixRelay(std::string listenPath, std::string serverPath);
    ~UnixRelay();
    UnixRelay(const UnixRelay&) = delete;
    UnixRelay& operator=(const UnixRelay&) = delete;

    bool start();
    std::string address() const { return "unix:" + m_listenPath; }

    // Client to server.
    void holdUp(bool hold) { setHold(m_holdUp, hold); }
    // Server to client.
    void holdDown(bool hold) { setHold(m_holdDown, hold); }
    size_t heldUp() const;
    size_t heldDown() const;

private:
    void setHold(bool& flag, bool hold);
    void run();
    void wake();
    // Reads what is there on from; false when that side is gone.
    bool pull(int from, std::string& into);
    void push(int to, std::string& from, bool held);

    std::string m_listenPath;
    std::string m_serverPath;
    int m_listener = -1;
    int m_client = -1;
    int m_server = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    bool m_holdUp = false;
    bool m_holdDown = false;
    std::string m_up;
    std::string m_down;
    std::thread m_thread;
};
