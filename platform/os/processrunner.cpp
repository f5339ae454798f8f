#include "processrunner.h"

#include <QProcess>

ProcessRunner::Result ProcessRunner::run(const QString& program, const QStringList& arguments,
                                         const QString& workingDirectory, int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QIODevice::NotOpen);
    if (!process.waitForStarted(timeoutMs)) {
        result.error = process.errorString();
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        result.outcome = Outcome::TimedOut;
        result.error = QStringLiteral("time-out");
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.exitCode = process.exitCode();
    result.outcome = process.exitStatus() == QProcess::NormalExit ? Outcome::Finished : Outcome::Crashed;
    if (result.outcome == Outcome::Crashed)
        result.error = process.errorString();
    return result;
}
