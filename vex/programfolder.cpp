#include "programfolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace LibVex {

std::string ProgramFolder()
{
    const char* fromEnv = std::getenv("HVZU_PROGRAM_DIR");
    if (fromEnv && *fromEnv)
        return fromEnv;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
    return exe.parent_path().string();
}

} // namespace LibVex
