#pragma once

#include <QString>
#include <QStringList>

// The folder an update works in: the updater's own, or none. A run installs, locks and
// removes in its folder, so a folder the updater cannot be sure of (the kernel named none, the
// filesystem root, one without the client and the updater) is refused before anything else.
class UpdaterFolder
{
public:
    enum class Verdict { Own, Unknown, NotAFolder, FilesystemRoot, WithoutClient, WithoutUpdater };

    // folder: absolute, "/" separated, with a trailing "/" (as ProgramPath gives it).
    static Verdict judge(const QString& folder);
    // Why a folder was refused, for the log.
    static QString why(Verdict verdict, const QString& folder);
    // The installer's working folders ("tirn7", "tmp") that lie directly in the folder as
    // folders of their own; under such a name a link, or anything else, is not the updater's.
    static QStringList workFolders(const QString& folder);
};
