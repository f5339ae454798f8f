#include "systemmixer.h"

#include <pulse/pulseaudio.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace HV::Mixer {

namespace {

using Clock = std::chrono::steady_clock;

// One device or stream as the server describes it.
struct Node
{
    uint32_t index = PA_INVALID_INDEX;
    std::string name;
    std::string description;
    pa_cvolume volume{};
    bool mute = false;
};

// One short conversation with the sound server: connect, ask, wait for each answer within the
// deadline, disconnect. The mixer is used seldom (a slider move), so nothing is kept open.
class PulseCall
{
public:
    PulseCall(const std::string& server, int timeoutMs)
        : m_deadline(Clock::now() + std::chrono::milliseconds(timeoutMs))
    {
        m_loop = pa_mainloop_new();
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "QUARN mixer");
        if (!m_context)
            return;
        if (pa_context_connect(m_context, server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        m_ready = runUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    ~PulseCall()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }

    PulseCall(const PulseCall&) = delete;
    PulseCall& operator=(const PulseCall&) = delete;

    bool ready() const { return m_ready; }
    pa_context* context() const { return m_context; }

    // Waits for an operation; false when it did not finish in time (it is then cancelled).
    bool finish(pa_operation* operation)
    {
        if (!operation)
            return false;
        const bool done = runUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        if (!done)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }

private:
    bool runUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(m_deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            if (pa_mainloop_prepare(m_loop, int(std::min<long long>(left, 20000))) < 0 || pa_mainloop_poll(m_loop) < 0
                || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    Clock::time_point m_deadline;
    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_ready = false;
};

// Result of a set call: the server's success flag.
void onSuccess(pa_context*, int success, void* userdata)
{
    *static_cast<bool*>(userdata) = success != 0;
}

template <typename Info>
Node nodeOf(const Info* info)
{
    Node node;
    node.index = info->index;
    node.name = info->name ? info->name : "";
    node.description = info->description ? info->description : "";
    node.volume = info->volume;
    node.mute = info->mute != 0;
    return node;
}

struct Listing
{
    std::vector<Node> nodes;
    std::string defaultName;
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    if (eol == 0 && info)
        static_cast<Listing*>(userdata)->nodes.push_back(nodeOf(info));
}

void onSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    if (eol == 0 && info && info->monitor_of_sink == PA_INVALID_INDEX)
        static_cast<Listing*>(userdata)->nodes.push_back(nodeOf(info));
}

void onServer(pa_context*, const pa_server_info* info, void* userdata)
{
    auto* names = static_cast<std::pair<std::string, std::string>*>(userdata);
    names->first = info && info->default_sink_name ? info->default_sink_name : "";
    names->second = info && info->default_source_name ? info->default_source_name : "";
}

void onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    if (eol != 0 || !info)
        return;
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (!pid || std::to_string(getpid()) != pid)
        return;
    Node node;
    node.index = info->index;
    node.volume = info->volume;
    node.mute = info->mute != 0;
    static_cast<Listing*>(userdata)->nodes.push_back(node);
}

enum class Kind { Input, Output };

// The device the name stands for: its exact sound-system name, else the first whose
// description holds the name, else the default device.
std::optional<Node> findDevice(PulseCall& call, Kind kind, const std::string& device)
{
    std::pair<std::string, std::string> defaults;
    if (!call.finish(pa_context_get_server_info(call.context(), onServer, &defaults)))
        return std::nullopt;
    Listing listing;
    pa_operation* operation = kind == Kind::Output
        ? pa_context_get_sink_info_list(call.context(), onSink, &listing)
        : pa_context_get_source_info_list(call.context(), onSource, &listing);
    if (!call.finish(operation))
        return std::nullopt;
    const std::string& fallback = kind == Kind::Output ? defaults.first : defaults.second;
    const auto has = [&](auto test) { return std::find_if(listing.nodes.begin(), listing.nodes.end(), test); };
    auto found = has([&](const Node& n) { return !device.empty() && n.name == device; });
    if (found == listing.nodes.end())
        found = has([&](const Node& n) { return !device.empty() && n.description.find(device) != std::string::npos; });
    if (found == listing.nodes.end())
        found = has([&](const Node& n) { return n.name == fallback; });
    if (found == listing.nodes.end())
        return std::nullopt;
    return *found;
}

std::vector<Node> ownStreams(PulseCall& call)
{
    Listing listing;
    if (!call.finish(pa_context_get_sink_input_info_list(call.context(), onSinkInput, &listing)))
        return {};
    return listing.nodes;
}

pa_cvolume withVolume(pa_cvolume volume, int percent)
{
    pa_cvolume_set(&volume, volume.channels ? volume.channels : 1, SystemMixer::toVolume(percent));
    return volume;
}

bool setDevice(const std::string& server, int timeoutMs, Kind kind, const std::string& device,
               const std::function<pa_operation*(pa_context*, const Node&, bool*)>& set)
{
    PulseCall call(server, timeoutMs);
    if (!call.ready())
        return false;
    const std::optional<Node> node = findDevice(call, kind, device);
    if (!node)
        return false;
    bool success = false;
    return call.finish(set(call.context(), *node, &success)) && success;
}

std::optional<Node> readDevice(const std::string& server, int timeoutMs, Kind kind, const std::string& device)
{
    PulseCall call(server, timeoutMs);
    if (!call.ready())
        return std::nullopt;
    return findDevice(call, kind, device);
}

bool setStreams(const std::string& server, int timeoutMs,
                const std::function<pa_operation*(pa_context*, const Node&, bool*)>& set)
{
    PulseCall call(server, timeoutMs);
    if (!call.ready())
        return false;
    const std::vector<Node> streams = ownStreams(call);
    bool all = !streams.empty();
    for (const Node& stream : streams) {
        bool success = false;
        all = call.finish(set(call.context(), stream, &success)) && success && all;
    }
    return all;
}

std::optional<Node> firstStream(const std::string& server, int timeoutMs)
{
    PulseCall call(server, timeoutMs);
    if (!call.ready())
        return std::nullopt;
    const std::vector<Node> streams = ownStreams(call);
    if (streams.empty())
        return std::nullopt;
    return streams.front();
}

int percentOf(const std::optional<Node>& node)
{
    return node && node->volume.channels > 0 ? SystemMixer::toPercent(node->volume.values[0]) : 0;
}

} // namespace

SystemMixer::SystemMixer(std::string server, int timeoutMs)
    : m_server(std::move(server))
    , m_timeoutMs(timeoutMs)
{
}

unsigned SystemMixer::toVolume(int percent)
{
    const int clamped = std::clamp(percent, 0, 100);
    // Rounded up, so that reading the volume back truncates to the same whole percent.
    return unsigned((uint64_t(PA_VOLUME_NORM) * unsigned(clamped) + 99u) / 100u);
}

int SystemMixer::toPercent(unsigned volume)
{
    return int(uint64_t(volume) * 100u / PA_VOLUME_NORM);
}

bool SystemMixer::SetInputVolume(const std::string& device, int percent)
{
    return setDevice(m_server, m_timeoutMs, Kind::Input, device, [percent](pa_context* c, const Node& n, bool* ok) {
        const pa_cvolume volume = withVolume(n.volume, percent);
        return pa_context_set_source_volume_by_index(c, n.index, &volume, onSuccess, ok);
    });
}

int SystemMixer::GetInputVolume(const std::string& device) const
{
    return percentOf(readDevice(m_server, m_timeoutMs, Kind::Input, device));
}

bool SystemMixer::SetInputMute(const std::string& device, bool mute)
{
    return setDevice(m_server, m_timeoutMs, Kind::Input, device, [mute](pa_context* c, const Node& n, bool* ok) {
        return pa_context_set_source_mute_by_index(c, n.index, mute, onSuccess, ok);
    });
}

bool SystemMixer::GetInputMute(const std::string& device) const
{
    const std::optional<Node> node = readDevice(m_server, m_timeoutMs, Kind::Input, device);
    return node && node->mute;
}

bool SystemMixer::SetOutputVolume(const std::string& device, int percent)
{
    return setDevice(m_server, m_timeoutMs, Kind::Output, device, [percent](pa_context* c, const Node& n, bool* ok) {
        const pa_cvolume volume = withVolume(n.volume, percent);
        return pa_context_set_sink_volume_by_index(c, n.index, &volume, onSuccess, ok);
    });
}

int SystemMixer::GetOutputVolume(const std::string& device) const
{
    return percentOf(readDevice(m_server, m_timeoutMs, Kind::Output, device));
}

bool SystemMixer::SetOutputMute(const std::string& device, bool mute)
{
    return setDevice(m_server, m_timeoutMs, Kind::Output, device, [mute](pa_context* c, const Node& n, bool* ok) {
        return pa_context_set_sink_mute_by_index(c, n.index, mute, onSuccess, ok);
    });
}

bool SystemMixer::GetOutputMute(const std::string& device) const
{
    const std::optional<Node> node = readDevice(m_server, m_timeoutMs, Kind::Output, device);
    return node && node->mute;
}

bool SystemMixer::SetStreamVolume(int percent)
{
    return setStreams(m_server, m_timeoutMs, [percent](pa_context* c, const Node& n, bool* ok) {
        const pa_cvolume volume = withVolume(n.volume, percent);
        return pa_context_set_sink_input_volume(c, n.index, &volume, onSuccess, ok);
    });
}

int SystemMixer::GetStreamVolume() const
{
    return percentOf(firstStream(m_server, m_timeoutMs));
}

bool SystemMixer::SetStreamMute(bool mute)
{
    return setStreams(m_server, m_timeoutMs, [mute](pa_context* c, const Node& n, bool* ok) {
        return pa_context_set_sink_input_mute(c, n.index, mute, onSuccess, ok);
    });
}

bool SystemMixer::GetStreamMute() const
{
    const std::optional<Node> node = firstStream(m_server, m_timeoutMs);
    return node && node->mute;
}

} // namespace HV::Mixer
