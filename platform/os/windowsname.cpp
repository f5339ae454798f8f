#include "windowsname.h"

QString localProgramName(const QString& windowsName)
{
    static const QString extension = QStringLiteral(".exe");
    if (!windowsName.endsWith(extension, Qt::CaseInsensitive))
        return windowsName;
    const QString stem = windowsName.left(windowsName.size() - extension.size());
    if (stem.isEmpty() || stem.endsWith('/'))
        return windowsName;
    return stem;
}
