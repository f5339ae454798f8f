#include "autostart.h"

#include "registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace quarn::os {

namespace {

bool isAllowedName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return plain.match(name).hasMatch();
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool isAllowedProgram(const QString& programPath)
{
    return !programPath.isEmpty() && QDir::isAbsolutePath(programPath) && !hasControlCharacter(programPath);
}

// An empty or relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
QString configHome()
{
    const QString fromEnv = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return fromEnv;
    return QDir::homePath() + QStringLiteral("/.config");
}

bool writeEntryFile(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(content) == content.size() && file.commit();
}

bool removeEntryFile(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

QString AutoStart::runKey()
{
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}

QString AutoStart::entryFile(const QString& name)
{
    if (!isAllowedName(name))
        return QString();
    return configHome() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

QString AutoStart::execArgument(const QString& programPath)
{
    // Quoting rule first (inside double quotes '"', '`', '$' and '\' take a backslash), then
    // the string rule that doubles every backslash, then the field-code rule for '%'.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray AutoStart::desktopEntry(const QString& name, const QString& programPath)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(name, execArgument(programPath));
    return text.toUtf8();
}

bool AutoStart::registerEntry(const QString& name, const QString& programPath)
{
    if (!isAllowedName(name) || !isAllowedProgram(programPath))
        return false;
    const QString quoted = QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QLatin1Char('"');
    const bool registryDone = Registry::setString(HKEY_CURRENT_USER, runKey(), name, quoted);
    const bool fileDone = writeEntryFile(entryFile(name), desktopEntry(name, programPath));
    return registryDone && fileDone;
}

bool AutoStart::unregisterEntry(const QString& name)
{
    if (!isAllowedName(name))
        return false;
    Registry::deleteValue(HKEY_CURRENT_USER, runKey(), name);
    const bool registryClear = !Registry::string(HKEY_CURRENT_USER, runKey(), name).has_value();
    const bool fileClear = removeEntryFile(entryFile(name));
    return registryClear && fileClear;
}

} // namespace quarn::os
