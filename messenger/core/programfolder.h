#pragma once

#include "hvmessengerexport.h"

#include <QString>

// The folder the messenger keeps its files under ("data/...", "resource.pak", "zuconf.json"):
// the one the host names before the messenger starts (the client names its program folder; the
// test programs give each run a private folder this way, the client host's tests through the
// shared library), else the program's folder as the kernel names it (ProgramPath).
class HVMESSENGER_EXPORT ProgramFolder
{
public:
    // Without a trailing "/"; empty when no folder was named and the kernel names none (the
    // client does not start then).
    static QString path();
    static void set(const QString& folder);
};
