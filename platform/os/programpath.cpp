#include "programpath.h"

#include "programfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ProgramPath::filePath()
{
    // A program deleted while running still has its link, to a name that no longer exists.
    const QFileInfo program(QFile::decodeName(quarn::os::ProgramFile::path().c_str()));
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
