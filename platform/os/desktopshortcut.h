#pragma once

#include <QByteArray>
#include <QString>

namespace quarn::os {

// Shortcuts that open a target (a platform URL or a web address) from the desktop or the
// user's applications menu. The Windows Internet-shortcut text is kept for the records that
// name it; on the desktop here a launcher entry with the same target is written. Names come
// from the platform's catalogue, so a file name keeps no separator, "..", or control
// character, and a shortcut never lands outside its folder.
class DesktopShortcut
{
public:
    // "[InternetShortcut]\nURL=%1\nIconFile=%2\nIconIndex=%3", without a final line break.
    static QByteArray internetShortcutText(const QString& target, const QString& iconFile, int iconIndex);
    // The launcher entry: the program started with the target as its one argument.
    static QByteArray launcherText(const QString& name, const QString& target, const QString& programPath);
    // The name with separators, control characters and the characters Windows forbids taken
    // out, blanks and dots trimmed at both ends; empty when nothing usable is left.
    static QString safeFileName(const QString& name);
    // Writes "<folder>/<safe name><extension>" and returns its path; empty when the name leaves
    // nothing or the file could not be written. An existing file is replaced.
    static QString write(const QString& folder, const QString& name, const QString& extension, const QByteArray& content);

    static QString desktopFolder();
    static QString applicationsFolder();
};

} // namespace quarn::os
