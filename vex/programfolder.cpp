#include "programfolder.h"

#include "platform/os/programfile.h"

#include <cstdlib>

namespace LibVex {

std::string ProgramFolder()
{
    const char* fromEnv = std::getenv("HVZU_PROGRAM_DIR");
    if (fromEnv && *fromEnv)
        return fromEnv;
    const std::string folder = quarn::os::ProgramFile::folder();
    return folder.empty() ? std::string(".") : folder;
}

} // namespace LibVex
