#include "downloadengines.h"

#include "platform/os/moduleloader.h"

std::unique_ptr<DownloadEngine> DownloadEngines::create(QString* error)
{
    DownloadEngineModule* const module = ModuleLoader::object<DownloadEngineModule>(
        QLatin1String(kDownloadEngineModule), kDownloadEngineModuleEntry, kDownloadEngineModuleVersion, error);
    return module ? module->create() : nullptr;
}
