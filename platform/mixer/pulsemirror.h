#pragma once

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace HV::Mixer {

// One device or stream as the sound server last described it.
struct PulseNode
{
    uint32_t index = PA_INVALID_INDEX;
    std::string name;
    std::string description;
    pa_cvolume volume{};
    bool mute = false;
    uint32_t sink = PA_INVALID_INDEX;  // a stream's playback device
    // The last change of the volume or mute sent from here (PulseMirror::sendChange); while the
    // server has not handled it, what it reports is older and leaves the value alone.
    uint64_t volumeStamp = 0;
    uint64_t muteStamp = 0;
};

// What the sound server holds, as far as the mixer cares: playback and capture devices, the
// defaults and this process's playback streams, keyed by the server's index.
struct PulseState
{
    std::map<uint32_t, PulseNode> sinks;
    std::map<uint32_t, PulseNode> sources;  // capture devices; monitors of playback left out
    std::map<uint32_t, PulseNode> streams;  // this process's playback streams
    std::string defaultSink;
    std::string defaultSource;
};

// One long-lived connection to the sound server on a thread of libpulse's own (its threaded
// main loop), with a copy of the server's state that the server's change events keep current.
// Callers read and change that copy under the loop's lock and never wait for the server: a
// change is sent and its answer handled on the loop's thread. Only the first use of the first
// connection waits, at most timeoutMs, for it to come up; a lost or refused connection is tried
// again at the earliest a second after it failed, without waiting, and calls fail until it is up.
class PulseMirror
{
public:
    PulseMirror(std::string server, int timeoutMs);
    ~PulseMirror();
    PulseMirror(const PulseMirror&) = delete;
    PulseMirror& operator=(const PulseMirror&) = delete;

    // Runs work with the lock held and the state complete; false when the server is not there.
    bool withState(const std::function<void(PulseState&, pa_context*)>& work);
    // Requests sent to the server so far (changes only; the state's own reads not counted).
    int sentRequests() const { return m_sent; }
    // A change sent with changeHandled as its callback and this mirror as its data: its stamp
    // for the node it changes, 0 when it could not be sent.
    uint64_t sendChange(pa_operation* operation);
    static void changeHandled(pa_context* context, int success, void* self);

private:
    enum class Phase { Connecting, Listing, Ready, Failed };

    void connect();
    void dropContext();
    bool waitUntilSettled();
    void onContextState();
    void onEvent(pa_subscription_event_type_t type, uint32_t index);
    void listAll();
    void listed();
    void fail();
    // A node as the server reports it, over what is kept: a value changed here and not yet
    // handled by the server stays.
    void take(std::map<uint32_t, PulseNode>& nodes, PulseNode reported) const;

    static void contextState(pa_context* context, void* self);
    static void event(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);
    static void sinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void sourceInfo(pa_context* context, const pa_source_info* info, int eol, void* self);
    static void streamInfo(pa_context* context, const pa_sink_input_info* info, int eol, void* self);
    static void serverInfo(pa_context* context, const pa_server_info* info, void* self);

    std::string m_server;
    int m_timeoutMs;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    Phase m_phase = Phase::Failed;
    bool m_waited = false;  // the first caller of this connection has waited for it
    int m_listsDue = 0;
    pa_usec_t m_failedAt = 0;
    PulseState m_state;
    int m_sent = 0;
    // Changes sent and handled on this connection; the server handles them in order.
    uint64_t m_changesSent = 0;
    uint64_t m_changesHandled = 0;
};

} // namespace HV::Mixer
