#include "startupvalues.h"

StartupValues& startupValues()
{
    static StartupValues values;
    return values;
}

const QString environmentName = QStringLiteral("env_live");
const QString nameSuffix;
const QString schemeName = QStringLiteral("hvzu");
const QString registryRoot = QStringLiteral("SOFTWARE\\HVZU%1").arg(nameSuffix, 0, QChar(' '));
