#include "mixermoduleloader.h"

#include "platform/os/moduleloader.h"

#include <QtGlobal>

#include <atomic>

namespace HV::Mixer {

MixerModule* MixerModuleLoader::module(QString* error)
{
    QString reason;
    const auto entry = reinterpret_cast<MixerModuleEntry>(
        ModuleLoader::entry(QLatin1String(kMixerModule), kMixerModuleEntry, &reason));
    MixerModule* const module = entry ? entry(kMixerModuleVersion) : nullptr;
    if (entry && !module)
        reason = QStringLiteral("the module %1 was built for another version of the messenger")
                     .arg(ModuleLoader::fileName(QLatin1String(kMixerModule)));
    static std::atomic<bool> told{false};
    if (!module && !told.exchange(true))
        qWarning("The system volumes are out of reach: %s", qUtf8Printable(reason));
    if (error)
        *error = reason;
    return module;
}

} // namespace HV::Mixer
