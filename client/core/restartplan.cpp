#include "restartplan.h"

#include "fileconstants.h"
#include "platformurl.h"

#include "platform/os/process.h"
#include "platform/os/windowsname.h"

RestartPlan::RestartPlan(const QString& program, const QStringList& arguments)
    : m_program(program)
    , m_arguments(arguments)
{
}

std::optional<RestartPlan> RestartPlan::forExitCode(int exitCode, const QString& programPath,
                                                    const QStringList& arguments, const QString& programFolder)
{
    if (exitCode == ExitCode::kRestart) {
        QStringList kept;
        for (const QString& argument : arguments) {
            if (!PlatformUrl::isPlatformUrl(argument))
                kept.append(argument);
        }
        return RestartPlan(programPath, kept);
    }
    if (exitCode == ExitCode::kUpdate) {
        // The updater hands the arguments back to the client once it is done. A game's one-time
        // sign-in code would stand on its command line meanwhile, and has expired by then: the
        // game's run goes on without it.
        QStringList handed;
        for (const QString& argument : arguments)
            handed.append(PlatformUrl::withoutSignIn(argument));
        return RestartPlan(programFolder + localProgramName(Files::kUpdaterProgram), handed);
    }
    return std::nullopt;
}

QStringList RestartPlan::logLines() const
{
    QStringList lines;
    lines << QStringLiteral("Restart arguments start.");
    lines << QStringLiteral("   program = %1").arg(m_program);
    for (int i = 0; i < m_arguments.size(); ++i)
        lines << QStringLiteral("   arg[%1] = %2").arg(i).arg(PlatformUrl::forLog(m_arguments.at(i)));
    lines << QStringLiteral("Restart arguments end.");
    return lines;
}

bool RestartPlan::start() const
{
    return Process::startDetached(m_program, m_arguments);
}
