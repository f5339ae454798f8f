#pragma once

#include <string>

namespace LibVex {

// The folder of the running program, where the manifests ("gamemanifest/") and the engine's
// log live. HVZU_PROGRAM_DIR overrides it, so tests and tools keep their own. Empty when the
// kernel names no folder: then no manifest opens and the log goes to standard error only.
std::string ProgramFolder();

} // namespace LibVex
