#pragma once

#include <QString>
#include <QStringList>

// A look at a shared library's file before the dynamic linker maps it: a file cut short or
// overwritten would make the linker touch pages past its end and the program die of SIGBUS,
// where a module that cannot be loaded must only be refused.
class ElfCheck
{
public:
    // True when the file is a 64-bit ELF shared object of this machine whose headers and loaded
    // segments lie inside it; its DT_NEEDED names go to needed. Else false, the reason in error.
    static bool loadable(const QString& path, QStringList* needed, QString* error);
};
