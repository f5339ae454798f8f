#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Exit codes with which a run asks main for a follow-up process.
namespace ExitCode {
constexpr int kRestart = 1721; // the language changed: start the client again
constexpr int kUpdate = 1722;  // the client must update itself: start the updater
} // namespace ExitCode

// The process that main starts after the event loop for one of the two exit codes above.
class RestartPlan
{
public:
    // `programPath` is the running client's file and `arguments` its command line without the
    // program path. A restart keeps the arguments minus every platform URL, whatever the
    // letter case of its scheme, so a handled request is not run twice; the updater, the
    // program "hvzu_auto.exe" of `programFolder`, gets them all, a "run" URL without its
    // member and one-time code. Other codes give nothing.
    static std::optional<RestartPlan> forExitCode(int exitCode, const QString& programPath,
                                                  const QStringList& arguments, const QString& programFolder);

    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }

    // The text-log lines that describe the plan; authorization codes are masked.
    QStringList logLines() const;
    // Starts the program detached, with the arguments as a list.
    bool start() const;

private:
    RestartPlan(const QString& program, const QStringList& arguments);

    QString m_program;
    QStringList m_arguments;
};
