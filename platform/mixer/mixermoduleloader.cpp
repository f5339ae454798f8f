#include "mixermoduleloader.h"

#include "platform/os/moduleloader.h"

#include <QtGlobal>

#include <atomic>

namespace HV::Mixer {

MixerModule* MixerModuleLoader::module(QString* error)
{
    QString reason;
    MixerModule* const module = ModuleLoader::object<MixerModule>(
        QLatin1String(kMixerModule), kMixerModuleEntry, kMixerModuleVersion, &reason);
    static std::atomic<bool> told{false};
    if (!module && !told.exchange(true))
        qWarning("The system volumes are out of reach: %s", qUtf8Printable(reason));
    if (error)
        *error = reason;
    return module;
}

} // namespace HV::Mixer
