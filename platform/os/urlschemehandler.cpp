#include "urlschemehandler.h"

#include "autostart.h"
#include "desktopentryfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace quarn::os {

namespace {

bool isPlainScheme(const QString& scheme)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    return plain.match(scheme).hasMatch();
}

} // namespace

QString UrlSchemeHandler::entryName(const QString& scheme)
{
    return scheme.toLower() + QStringLiteral("-url-handler.desktop");
}

QString UrlSchemeHandler::entryFile(const QString& scheme)
{
    return DesktopEntryFile::dataHome() + QStringLiteral("/applications/") + entryName(scheme);
}

QString UrlSchemeHandler::mimeAppsFile()
{
    return DesktopEntryFile::configHome() + QStringLiteral("/mimeapps.list");
}

QByteArray UrlSchemeHandler::desktopEntry(const QString& scheme, const QString& programPath, const QString& displayName)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %u\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=x-scheme-handler/%3;\n")
        .arg(DesktopEntryFile::keyValue(displayName), AutoStart::execArgument(programPath), scheme.toLower())
        .toUtf8();
}

QByteArray UrlSchemeHandler::updatedMimeApps(const QByteArray& list, const QString& scheme)
{
    const QString key = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    const QString entry = key + QLatin1Char('=') + entryName(scheme);
    QStringList lines = QString::fromUtf8(list).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int section = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == QLatin1String("[Default Applications]")) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        lines << QStringLiteral("[Default Applications]") << entry;
        return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    }
    int i = section + 1;
    for (; i < lines.size() && !lines.at(i).trimmed().startsWith(QLatin1Char('[')); ++i) {
        if (lines.at(i).trimmed().startsWith(key + QLatin1Char('='))) {
            lines[i] = entry;
            return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        }
    }
    lines.insert(i, entry);
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool UrlSchemeHandler::registerHandler(const QString& scheme, const QString& programPath, const QString& displayName)
{
    if (!isPlainScheme(scheme) || programPath.isEmpty() || !QDir::isAbsolutePath(programPath))
        return false;
    const bool entryDone = DesktopEntryFile::write(entryFile(scheme), desktopEntry(scheme, programPath, displayName));
    QFile current(mimeAppsFile());
    QByteArray list;
    if (current.open(QIODevice::ReadOnly))
        list = current.readAll();
    current.close();
    const bool listDone = DesktopEntryFile::write(mimeAppsFile(), updatedMimeApps(list, scheme));
    return entryDone && listDone;
}

} // namespace quarn::os
