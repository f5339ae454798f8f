#pragma once

#include "mixermodule.h"

#include <QString>

namespace HV::Mixer {

// Finds and loads the mixer module at its first use, the way the program's own libraries are
// found (platform/os/moduleloader.h); it stays loaded for the rest of the run.
class MixerModuleLoader
{
public:
    // The module's object; null when the module is missing, damaged, lacks its entry or was
    // built for another version, with the reason in error. The first failure is logged.
    static MixerModule* module(QString* error = nullptr);
};

} // namespace HV::Mixer
