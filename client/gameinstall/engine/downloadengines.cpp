#include "downloadengines.h"

#include "platform/os/moduleloader.h"

std::unique_ptr<DownloadEngine> DownloadEngines::create(QString* error)
{
    const auto entry = reinterpret_cast<DownloadEngineModuleEntry>(
        ModuleLoader::entry(QLatin1String(kDownloadEngineModule), kDownloadEngineModuleEntry, error));
    DownloadEngineModule* module = entry ? entry(kDownloadEngineModuleVersion) : nullptr;
    if (!module) {
        if (entry && error)
            *error = QStringLiteral("the module %1 was built for another version of the client")
                         .arg(ModuleLoader::fileName(QLatin1String(kDownloadEngineModule)));
        return nullptr;
    }
    return module->create();
}
