#include "desktopentryfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quarn::os {

namespace {

QString xdgFolder(const char* variable, const QString& fallback)
{
    const QString fromEnv = qEnvironmentVariable(variable);
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return QDir::cleanPath(fromEnv);
    return QDir::homePath() + fallback;
}

} // namespace

QString DesktopEntryFile::dataHome()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString DesktopEntryFile::configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

bool DesktopEntryFile::write(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(content) == content.size() && file.commit();
}

QString DesktopEntryFile::keyValue(const QString& text)
{
    QString value;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c.category() != QChar::Other_Control)
            value += c;
    }
    return value;
}

} // namespace quarn::os
