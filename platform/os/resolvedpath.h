#pragma once

#include <QString>

// Paths compared as the file system resolves them, so that no link leads a path out of the
// folder it seems to lie in.
class ResolvedPath
{
public:
    // Whether the path, with every link resolved, lies inside the folder, with its links resolved
    // too. False when either does not exist.
    static bool liesInside(const QString& path, const QString& folder);
};
