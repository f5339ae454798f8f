#pragma once

#include "voicemodule.h"

#include <QString>

namespace HV::Voice {

// Finds and loads the voice module at its first use, the way the program's own libraries are
// found (platform/os/moduleloader.h); it stays loaded for the rest of the run.
class VoiceModuleLoader
{
public:
    // The module's object; null when the module is missing, damaged, lacks its entry or was
    // built for another version, with the reason in error. The first failure is logged.
    static VoiceModule* module(QString* error = nullptr);
    // The same for a module file named by its path.
    static VoiceModule* moduleAt(const QString& file, QString* error = nullptr);
};

} // namespace HV::Voice
