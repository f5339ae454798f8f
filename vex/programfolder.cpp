#include "programfolder.h"

#include "platform/os/programfile.h"

#include <cstdlib>

namespace LibVex {

std::string ProgramFolder()
{
    const char* fromEnv = std::getenv("HVZU_PROGRAM_DIR");
    if (fromEnv && *fromEnv)
        return fromEnv;
    // Without the kernel's answer there is no folder: the current one may be anyone's.
    return quarn::os::ProgramFile::folder();
}

} // namespace LibVex
