#include "client/core/commandline.h"
#include "client/core/fileconstants.h"
#include "client/core/handoverserver.h"
#include "client/core/messagelog.h"
#include "client/core/platformurl.h"
#include "client/core/qtsingleapplication.h"
#include "client/core/restartplan.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "client/webapi/environment.h"
#include "client/webapi/remotelog.h"

#include "platform/os/programpath.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QResource>
#include <QStringList>

namespace {

void logMainArguments(int argc, char** argv)
{
    if (!forceLog)
        return;
    writeTextLog(QStringLiteral("Main arguments start."));
    for (int i = 0; i < argc; ++i) {
        writeTextLog(QStringLiteral("   arg[%1] = %2")
                         .arg(QString::number(i), PlatformUrl::forLog(QString::fromLocal8Bit(argv[i]))));
    }
    writeTextLog(QStringLiteral("Main arguments end."));
}

// Start-up until the event loop ends. Application's constructor takes the single-instance
// check and the command channel over from here (together with the self-update check and the
// sign-in), and this becomes: construct Application, then its exit code when it already
// decided to quit, else exec().
int runClient(QtSingleApplication& application, int& argc, char** argv)
{
    if (application.checkAlreadyRunning(argc, argv))
        return 0;
    HandOverServer commandChannel(&application);
    commandChannel.start();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application.exec();
}

// The one place that reports the end of the running client; a second start never gets here.
void sendClientEnd()
{
    RemoteLog::Instance().sendLog(QStringLiteral("client.end"), QJsonObject());
}

void startFollowUp(int exitCode)
{
    QStringList arguments = QCoreApplication::arguments();
    const QString invokedAs = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // The kernel's view of the program: argv[0] may be relative to a folder we have left.
    const QString program = ProgramPath::filePath().isEmpty() ? invokedAs : ProgramPath::filePath();
    const std::optional<RestartPlan> plan = RestartPlan::forExitCode(exitCode, program, arguments, appDir);
    if (!plan)
        return;
    if (forceLog) {
        for (const QString& line : plan->logLines())
            writeTextLog(line);
    }
    plan->start();
}

} // namespace

int main(int argc, char** argv)
{
    setMessageLogEnabled(true);
    qInstallMessageHandler(qtMessageHandler);

    parseCommandLine(argc, argv);
    initEnvironment(environmentName);
    QResource::registerResource(appDir + Files::kResourcePack, QString());
    openTextLog(argc, argv);
    logMainArguments(argc, argv);

    QtSingleApplication application(argc, argv);
    const int exitCode = runClient(application, argc, argv);

    if (application.releaseInstance())
        sendClientEnd();
    startFollowUp(exitCode);

    closeTextLog();
    setMessageLogEnabled(false);
    return exitCode;
}
