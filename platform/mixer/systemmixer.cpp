#include "systemmixer.h"

#include "pulsemirror.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace HV::Mixer {

namespace {

using Nodes = std::map<uint32_t, PulseNode>;

PulseNode* byName(Nodes& nodes, const std::string& name)
{
    for (auto& [index, node] : nodes)
        if (!name.empty() && node.name == name)
            return &node;
    return nullptr;
}

PulseNode* byDescription(Nodes& nodes, const std::string& text)
{
    for (auto& [index, node] : nodes)
        if (!text.empty() && node.description.find(text) != std::string::npos)
            return &node;
    return nullptr;
}

// A capture device: the one recorded under the name, else its own name or text of its
// description, else the default; what was found is recorded under the name.
PulseNode* inputDevice(PulseState& state, std::map<std::string, std::string>& records, const std::string& device)
{
    if (device.empty())
        return byName(state.sources, state.defaultSource);
    if (const auto record = records.find(device); record != records.end())
        return byName(state.sources, record->second);
    PulseNode* node = byName(state.sources, device);
    if (!node)
        node = byDescription(state.sources, device);
    if (!node)
        node = byName(state.sources, state.defaultSource);
    if (node)
        records[device] = node->name;
    return node;
}

// A playback device: its own name, text of its description, the default for an empty name.
PulseNode* outputDevice(PulseState& state, const std::string& device)
{
    if (device.empty())
        return byName(state.sinks, state.defaultSink);
    PulseNode* node = byName(state.sinks, device);
    return node ? node : byDescription(state.sinks, device);
}

int percentOf(const pa_cvolume& volume)
{
    return volume.channels > 0 ? SystemMixer::toPercent(volume.values[0]) : 0;
}

pa_cvolume withVolume(pa_cvolume volume, int percent)
{
    pa_cvolume_set(&volume, volume.channels ? volume.channels : 1, SystemMixer::toVolume(percent));
    return volume;
}

} // namespace

SystemMixer::SystemMixer(std::string server, int timeoutMs)
    : m_mirror(std::make_unique<PulseMirror>(std::move(server), timeoutMs))
{
}

SystemMixer::~SystemMixer() = default;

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

int SystemMixer::sentRequests() const
{
    int sent = 0;
    m_mirror->withState([&](PulseState&, pa_context*) { sent = m_mirror->sentRequests(); });
    return sent;
}

namespace {

using Pick = std::function<std::vector<PulseNode*>(PulseState&)>;
using SendVolume = pa_operation* (*)(pa_context*, uint32_t, const pa_cvolume*, pa_context_success_cb_t, void*);
using SendMute = pa_operation* (*)(pa_context*, uint32_t, int, pa_context_success_cb_t, void*);

std::vector<PulseNode*> one(PulseNode* node) { return node ? std::vector<PulseNode*>{node} : std::vector<PulseNode*>{}; }

// This process's streams on a playback device; none when there is no such device.
std::vector<PulseNode*> streamsOn(PulseState& state, const PulseNode* sink)
{
    std::vector<PulseNode*> streams;
    if (!sink)
        return streams;
    for (auto& [index, stream] : state.streams)
        if (stream.sink == sink->index)
            streams.push_back(&stream);
    return streams;
}

// Sets the picked nodes' volume, sending only to those whose whole percent differs; false
// without a server or without a node.
bool setVolume(PulseMirror& mirror, const Pick& pick, int percent, SendVolume send)
{
    bool any = false;
    const bool reached = mirror.withState([&](PulseState& state, pa_context* context) {
        for (PulseNode* node : pick(state)) {
            any = true;
            if (percentOf(node->volume) == std::clamp(percent, 0, 100))
                continue;
            const pa_cvolume wanted = withVolume(node->volume, percent);
            if (const uint64_t stamp =
                    mirror.sendChange(send(context, node->index, &wanted, &PulseMirror::changeHandled, &mirror))) {
                node->volume = wanted;
                node->volumeStamp = stamp;
            }
        }
    });
    return reached && any;
}

bool setMute(PulseMirror& mirror, const Pick& pick, bool mute, SendMute send)
{
    bool any = false;
    const bool reached = mirror.withState([&](PulseState& state, pa_context* context) {
        for (PulseNode* node : pick(state)) {
            any = true;
            if (node->mute == mute)
                continue;
            if (const uint64_t stamp =
                    mirror.sendChange(send(context, node->index, mute, &PulseMirror::changeHandled, &mirror))) {
                node->mute = mute;
                node->muteStamp = stamp;
            }
        }
    });
    return reached && any;
}

// The first picked node as the server last reported it.
PulseNode firstOf(PulseMirror& mirror, const Pick& pick)
{
    PulseNode first;
    mirror.withState([&](PulseState& state, pa_context*) {
        const std::vector<PulseNode*> nodes = pick(state);
        if (!nodes.empty())
            first = *nodes.front();
    });
    return first;
}

} // namespace

bool SystemMixer::SetInputVolume(const std::string& device, int percent)
{
    return setVolume(*m_mirror, inputPick(device), percent, &pa_context_set_source_volume_by_index);
}

int SystemMixer::GetInputVolume(const std::string& device) const
{
    return percentOf(firstOf(*m_mirror, inputPick(device)).volume);
}

bool SystemMixer::SetInputMute(const std::string& device, bool mute)
{
    return setMute(*m_mirror, inputPick(device), mute, &pa_context_set_source_mute_by_index);
}

bool SystemMixer::GetInputMute(const std::string& device) const
{
    return firstOf(*m_mirror, inputPick(device)).mute;
}

bool SystemMixer::SetOutputVolume(const std::string& device, int percent)
{
    return setVolume(*m_mirror, outputPick(device), percent, &pa_context_set_sink_volume_by_index);
}

int SystemMixer::GetOutputVolume(const std::string& device) const
{
    return percentOf(firstOf(*m_mirror, outputPick(device)).volume);
}

bool SystemMixer::SetOutputMute(const std::string& device, bool mute)
{
    return setMute(*m_mirror, outputPick(device), mute, &pa_context_set_sink_mute_by_index);
}

bool SystemMixer::GetOutputMute(const std::string& device) const
{
    return firstOf(*m_mirror, outputPick(device)).mute;
}

bool SystemMixer::SetStreamVolume(const std::string& device, int percent)
{
    return setVolume(*m_mirror, streamPick(device), percent, &pa_context_set_sink_input_volume);
}

int SystemMixer::GetStreamVolume(const std::string& device) const
{
    return percentOf(firstOf(*m_mirror, streamPick(device)).volume);
}

bool SystemMixer::SetStreamMute(const std::string& device, bool mute)
{
    return setMute(*m_mirror, streamPick(device), mute, &pa_context_set_sink_input_mute);
}

bool SystemMixer::GetStreamMute(const std::string& device) const { return firstOf(*m_mirror, streamPick(device)).mute; }

std::function<std::vector<PulseNode*>(PulseState&)> SystemMixer::inputPick(const std::string& device) const
{
    return [this, device](PulseState& state) { return one(inputDevice(state, m_inputRecords, device)); };
}

std::function<std::vector<PulseNode*>(PulseState&)> SystemMixer::outputPick(const std::string& device) const
{
    return [device](PulseState& state) { return one(outputDevice(state, device)); };
}

std::function<std::vector<PulseNode*>(PulseState&)> SystemMixer::streamPick(const std::string& device) const
{
    return [device](PulseState& state) { return streamsOn(state, outputDevice(state, device)); };
}

} // namespace HV::Mixer
