#pragma once

#include "p2p/ihvp2plib.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace p2ptest {

// A host process's side of the library for tests: records every callback and, unless told
// otherwise, accepts each session request as a game would.
class SessionHost : public HV::P2P::CallBackHandler
{
public:
    struct Received
    {
        std::string sender;
        std::string payload;
    };

    explicit SessionHost(HV::P2P::IHVP2PLib* library) : m_library(library) {}

    void setAutoAccept(bool on) { m_autoAccept = on; }
    // Off: payloads are counted and handed to onPayload, not kept (benchmarks).
    void setKeepPayloads(bool on) { m_keepPayloads = on; }
    // Runs inside OnP2PPacketReceived with each payload, on the delivery thread.
    std::function<void(const char* data, unsigned length)> onPayload;
    // Runs inside OnP2PSessionClosed, on the library's callback thread, as a game's handler might.
    std::function<void()> whenClosed;
    // Runs at the end of every callback with its name ("request", "fail", "closed", "packet").
    std::function<void(const std::string& callback)> whenCalled;

    void OnP2PSessionRequest(const HV::P2P::P2PSessionRequest* request) override;
    void OnP2PSessionConnectFail(const HV::P2P::P2PSessionConnectFail* failure) override;
    void OnP2PSessionClosed(const char* userId, unsigned length) override;
    void OnP2PPacketReceived(const char* userId, unsigned idLength, const char* data, unsigned length) override;

    struct Records
    {
        std::vector<std::string> requests;
        std::vector<HV::P2P::P2PSessionConnectFail> failures;
        std::vector<std::string> closed;
        std::vector<Received> received;
        bool terminatedPayloads = true;  // every payload came with the zero byte after it
    };

    // Waits until the condition over the records holds; false after the time-out.
    bool waitFor(const std::function<bool(const Records&)>& condition, std::chrono::milliseconds timeout);
    // A copy, taken under the lock the callback threads write under.
    Records records() const;
    void forgetClosed();
    // How many payloads arrived so far, without copying the records.
    size_t receivedCount() const { return m_receivedCount.load(); }

private:
    Records m_records;
    HV::P2P::IHVP2PLib* const m_library;
    bool m_autoAccept = true;
    bool m_keepPayloads = true;
    std::atomic<size_t> m_receivedCount{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace p2ptest
