#include "desktopshortcut.h"

#include "autostart.h"
#include "desktopentryfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quarn::os {

QByteArray DesktopShortcut::internetShortcutText(const QString& target, const QString& iconFile, int iconIndex)
{
    return QStringLiteral("[InternetShortcut]\nURL=%1\nIconFile=%2\nIconIndex=%3")
        .arg(target, iconFile, QString::number(iconIndex))
        .toUtf8();
}

QByteArray DesktopShortcut::launcherText(const QString& name, const QString& target, const QString& programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %3\n"
                          "Terminal=false\n")
        .arg(DesktopEntryFile::keyValue(name), AutoStart::execArgument(programPath), AutoStart::execArgument(target))
        .toUtf8();
}

QString DesktopShortcut::safeFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            continue;
        safe += c;
    }
    int first = 0;
    while (first < safe.size() && (safe.at(first).isSpace() || safe.at(first) == QLatin1Char('.')))
        ++first;
    int last = safe.size() - 1;
    while (last >= first && (safe.at(last).isSpace() || safe.at(last) == QLatin1Char('.')))
        --last;
    return safe.mid(first, last - first + 1);
}

QString DesktopShortcut::write(const QString& folder, const QString& name, const QString& extension, const QByteArray& content)
{
    const QString safe = safeFileName(name);
    if (safe.isEmpty() || folder.isEmpty())
        return QString();
    const QString path = QDir(folder).absoluteFilePath(safe + extension);
    // The cleaned name has no separator, so the file's folder is the given one.
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
        return QString();
    return DesktopEntryFile::write(path, content) ? path : QString();
}

QString DesktopShortcut::desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString DesktopShortcut::applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

} // namespace quarn::os
