// The entry of the module "quarn_mixermodule": the system mixer behind its volume interface.
#include "platform/mixer/mixermodule.h"
#include "platform/mixer/systemmixer.h"

#include <type_traits>

namespace {

class SystemMixerModule final : public HV::Mixer::MixerModule
{
public:
    std::unique_ptr<HV::Mixer::VolumeControl> create(const std::string& server, int timeoutMs) override
    {
        return std::make_unique<HV::Mixer::SystemMixer>(server, timeoutMs);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HV::Mixer::MixerModule* quarn_mixer_module(int version)
{
    static SystemMixerModule module;
    return version == HV::Mixer::kMixerModuleVersion ? &module : nullptr;
}

// The loader calls the entry through this type: a change on either side must fail here.
static_assert(std::is_same_v<decltype(&quarn_mixer_module), HV::Mixer::MixerModuleEntry>);
