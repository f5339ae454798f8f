#include "startupvalues.h"

#include "platform/os/programpath.h"

StartupValues readStartupValues(int argc, char** argv)
{
    StartupValues values;
    values.appDir = ProgramPath::folder();
    values.appName = ProgramPath::baseName();
    static_cast<CommandLineValues&>(values) =
        CommandLine::parse(CommandLine::fromArgv(argc, argv), values.appDir, values.appName);
    return values;
}

const QString environmentName = QStringLiteral("env_live");
const QString nameSuffix;
const QString schemeName = QStringLiteral("hvzu");
const QString registryRoot = QStringLiteral("SOFTWARE\\HVZU%1").arg(nameSuffix, 0, QChar(' '));
