#include "voicemoduleloader.h"

#include "platform/os/moduleloader.h"

#include <QtGlobal>

#include <atomic>

namespace HV::Voice {

namespace {

VoiceModule* moduleOf(ModuleLoader::Entry found, QString* error)
{
    const auto entry = reinterpret_cast<VoiceModuleEntry>(found);
    VoiceModule* const module = entry ? entry(kVoiceModuleVersion) : nullptr;
    if (entry && !module)
        *error = QStringLiteral("the module %1 was built for another version of the messenger")
                     .arg(ModuleLoader::fileName(QLatin1String(kVoiceModule)));
    return module;
}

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
    VoiceModule* const module =
        moduleOf(ModuleLoader::entry(QLatin1String(kVoiceModule), kVoiceModuleEntry, &reason), &reason);
    return reported(module, reason, error);
}

VoiceModule* VoiceModuleLoader::moduleAt(const QString& file, QString* error)
{
    QString reason;
    VoiceModule* const module = moduleOf(ModuleLoader::entryAt(file, kVoiceModuleEntry, &reason), &reason);
    return reported(module, reason, error);
}

} // namespace HV::Voice
