#include "voicemoduleloader.h"

#include "platform/os/moduleloader.h"

#include <QtGlobal>

#include <atomic>

namespace HV::Voice {

namespace {

// A member without voice is told so where the voice chat starts; the log has the reason once.
VoiceModule* reported(VoiceModule* module, const QString& reason, QString* error)
{
    static std::atomic<bool> told{false};
    if (!module && !told.exchange(true))
        qWarning("Voice chat is unavailable: %s", qUtf8Printable(reason));
    if (error)
        *error = module ? QString() : reason;
    return module;
}

} // namespace

VoiceModule* VoiceModuleLoader::module(QString* error)
{
    QString reason;
    VoiceModule* const module = ModuleLoader::object<VoiceModule>(
        QLatin1String(kVoiceModule), kVoiceModuleEntry, kVoiceModuleVersion, &reason);
    return reported(module, reason, error);
}

VoiceModule* VoiceModuleLoader::moduleAt(const QString& file, QString* error)
{
    QString reason;
    VoiceModule* const module =
        ModuleLoader::objectAt<VoiceModule>(file, kVoiceModuleEntry, kVoiceModuleVersion, &reason);
    return reported(module, reason, error);
}

} // namespace HV::Voice
