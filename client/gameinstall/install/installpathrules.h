#pragma once

#include <QString>

// Rules for catalogue texts that become parts of folder paths and registry keys. A game code
// or install folder name comes from the platform, so it must never reach another folder or
// another key: no separators, no "." or "..", no drive colon, no control characters.
class InstallPathRules
{
public:
    // The name with every separator, colon and control character taken out and leading and
    // trailing blanks and dots trimmed (Windows drops trailing dots itself); empty when nothing
    // usable is left.
    static QString safeFolderName(const QString& name);
    // Whether the text may be used as one path or key segment unchanged.
    static bool isSafeSegment(const QString& segment);
    // Whether path lies strictly inside folder once both are made absolute and clean ("/" and
    // "\" both count as separators; case is kept as given).
    static bool isInside(const QString& path, const QString& folder);
    // The path with "\" turned into "/" and "." and ".." parts resolved.
    static QString normalised(const QString& path);
};
