#pragma once

#include "hvmessengerexport.h"

#include <QString>

// The folder the messenger keeps its files under ("data/...", "resource.pak", "zuconf.json"):
// the application's folder, unless the host names another one before the messenger starts
// (the test programs give each run a private folder this way; the client host's tests reach it
// through the shared library).
class HVMESSENGER_EXPORT ProgramFolder
{
public:
    // Without a trailing "/".
    static QString path();
    static void set(const QString& folder);
};
