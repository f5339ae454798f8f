#pragma once

#include <QByteArray>
#include <QString>

namespace quarn::os {

// Small helpers for the desktop-entry files the client writes for the user (URL handler,
// launchers): where the XDG folders are, and writing a file atomically.
class DesktopEntryFile
{
public:
    // $XDG_DATA_HOME (or ~/.local/share) and $XDG_CONFIG_HOME (or ~/.config); a relative value
    // of the variable is ignored, as the base-directory rules say.
    static QString dataHome();
    static QString configHome();
    // Writes the file atomically, making its folder; false when it could not be written.
    static bool write(const QString& path, const QByteArray& content);
    // A value of a desktop entry's string key: newlines and control characters cannot end
    // the line early.
    static QString keyValue(const QString& text);
};

} // namespace quarn::os
