#pragma once

#include <QString>

// Where the running program lives, from ProgramFile, for Qt code.
class ProgramPath
{
public:
    // Absolute path of the program file; empty when it cannot be resolved (for example when
    // the file was deleted while running).
    static QString filePath();
    // Absolute folder of the program with a trailing "/", or empty.
    static QString folder();
    // File name without its last extension, or empty.
    static QString baseName();
};
