// The entry of the module "quarn_downloadengine": LibVex behind the client's interfaces.
#include "vexdownloadengine.h"

#include <type_traits>

namespace {

class VexEngineModule final : public DownloadEngineModule
{
public:
    std::unique_ptr<DownloadEngine> create() override { return std::make_unique<VexDownloadEngine>(); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) DownloadEngineModule* quarn_download_engine_module(int version)
{
    static VexEngineModule module;
    return version == kDownloadEngineModuleVersion ? &module : nullptr;
}

// The loader calls the entry through this type: a change on either side must fail here.
static_assert(std::is_same_v<decltype(&quarn_download_engine_module), DownloadEngineModuleEntry>);
