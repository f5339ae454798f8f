#include "programfile.h"

#include <filesystem>
#include <system_error>

namespace quarn::os {

std::string ProgramFile::path()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string ProgramFile::folder()
{
    const std::string program = path();
    return program.empty() ? program : std::filesystem::path(program).parent_path().string();
}

} // namespace quarn::os
