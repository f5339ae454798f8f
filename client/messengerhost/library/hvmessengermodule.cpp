// The entry of the module "quarn_messengermodule": the messenger library behind the client's interfaces.
#include "hvmessengerlibrary.h"

#include "messenger/core/programfolder.h"

#include <type_traits>

namespace {

class HVMessengerModule final : public HV::MessengerUI::MessengerModule
{
public:
    void setProgramFolder(const QString& folder) override { ProgramFolder::set(folder); }
    std::unique_ptr<HV::MessengerUI::MessengerLibrary> create() override
    {
        return std::make_unique<HV::MessengerUI::HVMessengerLibrary>();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HV::MessengerUI::MessengerModule*
quarn_messenger_module(int version)
{
    static HVMessengerModule module;
    return version == HV::MessengerUI::kMessengerModuleVersion ? &module : nullptr;
}

// The loader calls the entry through this type: a change on either side must fail here.
static_assert(std::is_same_v<decltype(&quarn_messenger_module), HV::MessengerUI::MessengerModuleEntry>);
