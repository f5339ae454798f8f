#pragma once

#include <QString>

// The folders of the Windows installation that runtime checks look into. Here they lie below
// a root that HVZU_SYSTEM_ROOT names (tests point it at a folder of their own; "/" without
// it): the Windows folder is the root's part named by WINDIR without its drive ("Windows"
// when WINDIR is not set), the system folder its "system32".
class SystemFolders
{
public:
    static QString root();
    static QString windowsFolder();
    static QString systemFolder();
    // Whether the system folder holds the file; names compare without regard to case, as
    // they do on Windows. A name with a folder part never matches.
    static bool systemFileExists(const QString& fileName);
};
