#pragma once

#include "volumecontrol.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HV::Mixer {

class PulseMirror;
struct PulseNode;
struct PulseState;

// The sound system's own volume and mute of a capture device, a playback device and this
// program's playback streams, through PulseAudio. One connection to the sound server is kept
// for the mixer's life on a thread of its own; calls read the server's state as last reported
// and send changes without waiting for them, so the calling thread never waits for the server
// (only the first call, at most timeoutMs, for the connection to come up).
//
// A playback device is named by its sound-system name or by text of its description; a name
// that reaches none fails and changes nothing. A capture device is found the same way, and a
// name that reaches none stands for the default capture device; that choice is recorded under
// the name and kept, as is every capture device found. An empty name stands for the default
// device of either kind. Setting the whole percent a device or stream already has sends
// nothing. Set operations answer false and get operations 0 / false when the server cannot be
// reached. Volumes are whole percent, 0..100. A value set here is what the mixer reads back
// until the server reports a change made after it.
class SystemMixer final : public VolumeControl
{
public:
    // server: a PulseAudio server address ("unix:/path/native"); empty: the one libpulse finds
    // itself (PULSE_SERVER, the user's runtime folder).
    explicit SystemMixer(std::string server = {}, int timeoutMs = 2000);
    ~SystemMixer() override;
    SystemMixer(const SystemMixer&) = delete;
    SystemMixer& operator=(const SystemMixer&) = delete;

    bool SetInputVolume(const std::string& device, int percent) override;
    int GetInputVolume(const std::string& device) const override;
    bool SetInputMute(const std::string& device, bool mute) override;
    bool GetInputMute(const std::string& device) const override;

    bool SetOutputVolume(const std::string& device, int percent) override;
    int GetOutputVolume(const std::string& device) const override;
    bool SetOutputMute(const std::string& device, bool mute) override;
    bool GetOutputMute(const std::string& device) const override;

    bool SetStreamVolume(const std::string& device, int percent) override;
    int GetStreamVolume(const std::string& device) const override;
    bool SetStreamMute(const std::string& device, bool mute) override;
    bool GetStreamMute(const std::string& device) const override;

    // Changes sent to the sound server so far.
    int sentRequests() const;

    // Whole percent to the sound system's volume and back; a percent set reads back unchanged.
    static unsigned toVolume(int percent);
    static int toPercent(unsigned volume);

private:
    std::function<std::vector<PulseNode*>(PulseState&)> inputPick(const std::string& device) const;
    std::function<std::vector<PulseNode*>(PulseState&)> outputPick(const std::string& device) const;
    std::function<std::vector<PulseNode*>(PulseState&)> streamPick(const std::string& device) const;

    std::unique_ptr<PulseMirror> m_mirror;
    // Capture device names as asked for, to the sound-system name they were found as.
    mutable std::map<std::string, std::string> m_inputRecords;
};

} // namespace HV::Mixer
