#pragma once

#include <QString>

namespace quarn::os {

// The user's start-up entry of a program, kept in two places: the value under the Windows Run
// key of the registry (read by the client's own programs and shown by the settings), and the
// XDG autostart entry "$XDG_CONFIG_HOME/autostart/<name>.desktop" that the desktop session
// really starts programs from. Both always hold the same program.
class AutoStart
{
public:
    // The registry key of the start-up values, under HKEY_CURRENT_USER.
    static QString runKey();

    // Writes or replaces both entries. The registry value holds the program's native path in
    // double quotes, so a path with spaces stays one program. False, with nothing written,
    // for a name that is not a plain file name or a path that is not absolute or holds
    // control characters; false as well when either entry could not be written.
    static bool registerEntry(const QString& name, const QString& programPath);
    // Removes both entries; true when neither is left behind.
    static bool unregisterEntry(const QString& name);

    // Where the desktop entry of the name lies; empty for a name that is not allowed.
    static QString entryFile(const QString& name);
    // The desktop entry's text for the program.
    static QByteArray desktopEntry(const QString& name, const QString& programPath);
    // The program path as one argument of a desktop entry's Exec key.
    static QString execArgument(const QString& programPath);
};

} // namespace quarn::os
