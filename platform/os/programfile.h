#pragma once

#include <string>

namespace quarn::os {

// The running program's file as the kernel names it (/proc/self/exe), so neither the current
// folder nor a relative argv[0] can mislead it. Plain C++ without Qt: the client (through
// ProgramPath), the download engine and the web-API libraries all ask here.
class ProgramFile
{
public:
    // Absolute path of the program file; empty when the kernel's link cannot be read.
    static std::string path();
    // The program's folder without a trailing '/'; empty when path() is.
    static std::string folder();
};

} // namespace quarn::os
