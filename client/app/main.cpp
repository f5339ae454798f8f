#include "application.h"
#include "fontconfigwarmup.h"
#include "openglchoice.h"
#include "startupfailure.h"
#include "client/core/fileconstants.h"
#include "client/core/messagelog.h"
#include "client/core/platformurl.h"
#include "client/core/restartplan.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "client/webapi/environment.h"
#include "client/webapi/remotelog.h"

#include "platform/os/programpath.h"

#include <QJsonObject>
#include <QResource>
#include <QStringList>

namespace {

void logMainArguments(const StartupValues& startup, int argc, char** argv)
{
    if (!startup.forceLog)
        return;
    writeTextLog(QStringLiteral("Main arguments start."));
    for (int i = 0; i < argc; ++i) {
        writeTextLog(QStringLiteral("   arg[%1] = %2")
                         .arg(QString::number(i), PlatformUrl::forLog(QString::fromLocal8Bit(argv[i]))));
    }
    writeTextLog(QStringLiteral("Main arguments end."));
}

// The application object runs the whole start-up; the event loop runs only when it did not
// already decide to end the run (second start, update needed, the location question closed).
int runClient(Application& application)
{
    if (application.isQuitting())
        return application.exitCode();
    return application.exec();
}

// The one place that reports the end of the running client; a second start never gets here.
void sendClientEnd()
{
    RemoteLog::Instance().sendLog(QStringLiteral("client.end"), QJsonObject());
}

void startFollowUp(const StartupValues& startup, int exitCode)
{
    QStringList arguments = QCoreApplication::arguments();
    const QString invokedAs = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // The kernel's view of the program: argv[0] may be relative to a folder we have left.
    const QString program = ProgramPath::filePath().isEmpty() ? invokedAs : ProgramPath::filePath();
    const std::optional<RestartPlan> plan =
        RestartPlan::forExitCode(exitCode, program, arguments, startup.appDir);
    if (!plan)
        return;
    if (startup.forceLog) {
        for (const QString& line : plan->logLines())
            writeTextLog(line);
    }
    plan->start();
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else, once for the run: where the program lives. A newer program renamed
    // over this one later changes nothing of the answer.
    ProgramPath::running();
    // Then the longest of the first window's waits, which needs nothing of what follows.
    const FontConfigWarmUp fonts;
    setMessageLogEnabled(true);
    qInstallMessageHandler(qtMessageHandler);

    StartupValues startup = readStartupValues(argc, argv);
    // Every file of the installation lies in that folder; without it nothing is touched.
    if (startup.appDir.isEmpty()) {
        const int code = StartupFailure::programFolderUnknown(argc, argv);
        setMessageLogEnabled(false);
        return code;
    }
    initEnvironmentTable(environmentName);
    QResource::registerResource(startup.appDir + Files::kResourcePack, QString());
    openTextLog(startup);
    logMainArguments(startup, argc, argv);

    OpenGlChoice::chooseNone();
    Application application(argc, argv, startup);
    const int exitCode = runClient(application);

    if (application.releaseInstance())
        sendClientEnd();
    startFollowUp(startup, exitCode);

    closeTextLog();
    setMessageLogEnabled(false);
    return exitCode;
}
