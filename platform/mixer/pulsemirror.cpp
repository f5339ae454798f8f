#include "pulsemirror.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace HV::Mixer {

namespace {

constexpr pa_usec_t kRetryAfter = PA_USEC_PER_SEC;

template <typename Info>
PulseNode nodeOf(const Info* info)
{
    PulseNode node;
    node.index = info->index;
    node.name = info->name ? info->name : "";
    node.description = info->description ? info->description : "";
    node.volume = info->volume;
    node.mute = info->mute != 0;
    return node;
}

bool isOwnStream(const pa_sink_input_info* info)
{
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    return pid && std::to_string(getpid()) == pid;
}

// Holds the loop's lock for a scope.
class Locked
{
public:
    explicit Locked(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

} // namespace

PulseMirror::PulseMirror(std::string server, int timeoutMs) : m_server(std::move(server)), m_timeoutMs(timeoutMs)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0)
        return;
    const Locked lock(m_loop);
    connect();
}

PulseMirror::~PulseMirror()
{
    if (!m_loop)
        return;
    {
        const Locked lock(m_loop);
        dropContext();
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseMirror::connect()
{
    dropContext();
    m_state = {};
    m_changesSent = 0;
    m_changesHandled = 0;
    m_waited = false;
    m_phase = Phase::Connecting;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "QUARN mixer");
    if (!m_context) {
        fail();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseMirror::contextState, this);
    pa_context_set_subscribe_callback(m_context, &PulseMirror::event, this);
    if (pa_context_connect(m_context, m_server.empty() ? nullptr : m_server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        fail();
}

void PulseMirror::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseMirror::fail()
{
    m_phase = Phase::Failed;
    m_failedAt = pa_rtclock_now();
    pa_threaded_mainloop_signal(m_loop, 0);
}

bool PulseMirror::withState(const std::function<void(PulseState&, pa_context*)>& work)
{
    if (!m_loop)
        return false;
    const Locked lock(m_loop);
    if (m_phase == Phase::Failed && pa_rtclock_now() - m_failedAt >= kRetryAfter) {
        connect();
        m_waited = true;  // a new attempt is not waited for: calls fail until it is up
    }
    if (m_phase != Phase::Ready && m_phase != Phase::Failed && !m_waited) {
        m_waited = true;
        waitUntilSettled();
    }
    if (m_phase != Phase::Ready)
        return false;
    work(m_state, m_context);
    return true;
}

// Called with the lock held: lets the loop's thread run until the connection is up or down.
bool PulseMirror::waitUntilSettled()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    while (m_phase == Phase::Connecting || m_phase == Phase::Listing) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        pa_threaded_mainloop_unlock(m_loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pa_threaded_mainloop_lock(m_loop);
    }
    return m_phase == Phase::Ready;
}

uint64_t PulseMirror::sendChange(pa_operation* operation)
{
    if (!operation)
        return 0;
    ++m_sent;
    pa_operation_unref(operation);
    return ++m_changesSent;
}

// The server answers a connection's requests in order, so a report that arrives before this
// answer was made before the change.
void PulseMirror::changeHandled(pa_context*, int, void* self) { ++static_cast<PulseMirror*>(self)->m_changesHandled; }

void PulseMirror::take(std::map<uint32_t, PulseNode>& nodes, PulseNode reported) const
{
    const auto kept = nodes.find(reported.index);
    if (kept != nodes.end()) {
        if (kept->second.volumeStamp > m_changesHandled) {
            reported.volume = kept->second.volume;
            reported.volumeStamp = kept->second.volumeStamp;
        }
        if (kept->second.muteStamp > m_changesHandled) {
            reported.mute = kept->second.mute;
            reported.muteStamp = kept->second.muteStamp;
        }
    }
    nodes[reported.index] = std::move(reported);
}

void PulseMirror::onContextState()
{
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY: {
        m_phase = Phase::Listing;
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                 PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* o = pa_context_subscribe(m_context, mask, nullptr, nullptr))
            pa_operation_unref(o);
        listAll();
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        fail();
        break;
    default:
        break;
    }
}

void PulseMirror::listAll()
{
    m_listsDue = 4;
    pa_operation* operations[] = {
        pa_context_get_server_info(m_context, &PulseMirror::serverInfo, this),
        pa_context_get_sink_info_list(m_context, &PulseMirror::sinkInfo, this),
        pa_context_get_source_info_list(m_context, &PulseMirror::sourceInfo, this),
        pa_context_get_sink_input_info_list(m_context, &PulseMirror::streamInfo, this),
    };
    for (pa_operation* operation : operations) {
        if (operation)
            pa_operation_unref(operation);
        else
            listed();  // never answered: not waited for
    }
}

void PulseMirror::listed()
{
    if (m_phase == Phase::Listing && --m_listsDue <= 0) {
        m_phase = Phase::Ready;
        pa_threaded_mainloop_signal(m_loop, 0);
    }
}

void PulseMirror::onEvent(pa_subscription_event_type_t type, uint32_t index)
{
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const bool removed = (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
    pa_operation* operation = nullptr;
    switch (facility) {
    case PA_SUBSCRIPTION_EVENT_SINK:
        if (removed)
            m_state.sinks.erase(index);
        else
            operation = pa_context_get_sink_info_by_index(m_context, index, &PulseMirror::sinkInfo, this);
        break;
    case PA_SUBSCRIPTION_EVENT_SOURCE:
        if (removed)
            m_state.sources.erase(index);
        else
            operation = pa_context_get_source_info_by_index(m_context, index, &PulseMirror::sourceInfo, this);
        break;
    case PA_SUBSCRIPTION_EVENT_SINK_INPUT:
        if (removed)
            m_state.streams.erase(index);
        else
            operation = pa_context_get_sink_input_info(m_context, index, &PulseMirror::streamInfo, this);
        break;
    case PA_SUBSCRIPTION_EVENT_SERVER:
        operation = pa_context_get_server_info(m_context, &PulseMirror::serverInfo, this);
        break;
    default:
        break;
    }
    if (operation)
        pa_operation_unref(operation);
}

void PulseMirror::contextState(pa_context*, void* self) { static_cast<PulseMirror*>(self)->onContextState(); }

void PulseMirror::event(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* self)
{
    static_cast<PulseMirror*>(self)->onEvent(type, index);
}

void PulseMirror::sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    auto* mirror = static_cast<PulseMirror*>(self);
    if (eol != 0) {
        mirror->listed();
        return;
    }
    if (info)
        mirror->take(mirror->m_state.sinks, nodeOf(info));
}

void PulseMirror::sourceInfo(pa_context*, const pa_source_info* info, int eol, void* self)
{
    auto* mirror = static_cast<PulseMirror*>(self);
    if (eol != 0) {
        mirror->listed();
        return;
    }
    if (info && info->monitor_of_sink == PA_INVALID_INDEX)
        mirror->take(mirror->m_state.sources, nodeOf(info));
}

void PulseMirror::streamInfo(pa_context*, const pa_sink_input_info* info, int eol, void* self)
{
    auto* mirror = static_cast<PulseMirror*>(self);
    if (eol != 0) {
        mirror->listed();
        return;
    }
    if (!info || !isOwnStream(info))
        return;
    PulseNode node;
    node.index = info->index;
    node.volume = info->volume;
    node.mute = info->mute != 0;
    node.sink = info->sink;
    mirror->take(mirror->m_state.streams, node);
}

void PulseMirror::serverInfo(pa_context*, const pa_server_info* info, void* self)
{
    auto* mirror = static_cast<PulseMirror*>(self);
    mirror->m_state.defaultSink = info && info->default_sink_name ? info->default_sink_name : "";
    mirror->m_state.defaultSource = info && info->default_source_name ? info->default_source_name : "";
    mirror->listed();
}

} // namespace HV::Mixer
