#include "process.h"

#include <QProcess>

bool Process::startDetached(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}
