#include "rescueexecutethread.h"

#include "platform/os/processrunner.h"
#include "platform/os/programpath.h"
#include "platform/os/windowsname.h"

RescueExecuteThread::RescueExecuteThread(const QString& toolFolder, const QStringList& arguments, int timeoutMs)
    : m_toolFolder(toolFolder)
    , m_arguments(arguments)
    , m_timeoutMs(timeoutMs)
{
}

QString RescueExecuteThread::toolPath(const QString& toolFolder)
{
    const QString folder = toolFolder.isEmpty() ? ProgramPath::folder() : toolFolder;
    // No program folder: no tool (a bare name would be looked up along PATH).
    return folder.isEmpty() ? QString() : folder + localProgramName(QStringLiteral("tirn7_rescue_tirn.exe"));
}

void RescueExecuteThread::run()
{
    const QString program = toolPath(m_toolFolder);
    const ProcessRunner::Result result = ProcessRunner::run(program, m_arguments, QString(), m_timeoutMs);
    switch (result.outcome) {
    case ProcessRunner::Outcome::NotStarted: emit toolEnded(false, false, result.error); break;
    case ProcessRunner::Outcome::Finished: emit toolEnded(true, result.exitCode == 0, QString()); break;
    case ProcessRunner::Outcome::Crashed: emit toolEnded(true, false, result.error); break;
    case ProcessRunner::Outcome::TimedOut: emit toolEnded(true, false, QStringLiteral("time-out")); break;
    }
}
