#include "programfolder.h"

#include "platform/os/programpath.h"

namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString ProgramFolder::path()
{
    const QString& chosen = chosenFolder();
    // The kernel's answer, as every program folder of the client: never Qt's own look-up or
    // the current folder, which name another place once the program's name was taken over.
    return chosen.isEmpty() ? withoutTrailingSlash(ProgramPath::folder()) : chosen;
}

void ProgramFolder::set(const QString& folder)
{
    chosenFolder() = withoutTrailingSlash(folder);
}
