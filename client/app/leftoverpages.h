#pragma once

#include <QString>

// Forwarding pages (0600, in a 0700 folder "quarn-pages-XXXXXX" of the runtime folder) may hold
// a one-time sign-in code. A run that was killed leaves them behind; the next run removes them
// before it writes any of its own. Only what is plainly the client's own goes: folders of that
// name that are no link, belong to this user and only this user may enter, and in them the
// regular files "page-*.html" of this user. A folder is removed when nothing else is left in it.
// Only the one running instance may call it: a second start would remove the pages of the
// running one.
class LeftoverPages
{
public:
    // The folder the pages' folders are made in: the runtime folder when there is one, else
    // the temporary folder, as the page opener chooses.
    static QString base();
    // Removes what earlier runs left in base; the number of pages removed.
    static int remove(const QString& base = LeftoverPages::base());
};
