#include "programpath.h"

#include <QDir>
#include <QFileInfo>

QString ProgramPath::filePath()
{
    const QFileInfo link(QStringLiteral("/proc/self/exe"));
    const QFileInfo program(link.symLinkTarget());
    if (!program.exists() || !program.isFile())
        return QString();
    return program.absoluteFilePath();
}

QString ProgramPath::folder()
{
    const QString path = filePath();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).absolutePath() + '/';
}

QString ProgramPath::baseName()
{
    const QString path = filePath();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).completeBaseName();
}
