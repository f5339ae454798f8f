#pragma once

#include "volumecontrol.h"

#include <memory>
#include <string>

namespace HV::Mixer {

// The mixer module "quarn_mixermodule" (lib/libquarn_mixermodule.so): the system mixer with
// PulseAudio, loaded at the first volume asked for or set. Its one entry, with C linkage,
// returns this object.
class MixerModule
{
public:
    // server: a PulseAudio server address; empty, the one the system names. timeoutMs bounds
    // the wait of the first call for the connection.
    virtual std::unique_ptr<VolumeControl> create(const std::string& server, int timeoutMs) = 0;

protected:
    ~MixerModule() = default;
};

// The entry: the module's object, or null when the module was built for another version of
// these interfaces.
constexpr int kMixerModuleVersion = 2;
constexpr const char kMixerModule[] = "quarn_mixermodule";
constexpr const char kMixerModuleEntry[] = "quarn_mixer_module";
using MixerModuleEntry = MixerModule* (*)(int version);

} // namespace HV::Mixer
