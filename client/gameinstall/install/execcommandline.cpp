#include "execcommandline.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool namesFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

void splitExecCommandLine(const QString& commandLine, QString& executable, QString& arguments)
{
    QStringList parts = commandLine.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    executable = parts.takeFirst();
    executable.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (!namesFile(executable) && !parts.isEmpty()) {
        executable += QLatin1Char(' ') + parts.takeFirst();
        executable.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    if (!parts.isEmpty())
        arguments = parts.join(QLatin1Char(' '));
}
