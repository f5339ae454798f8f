#pragma once

#include <QString>
#include <QStringList>

// Runs a helper program to its end on the calling thread. The arguments reach the program
// exactly as given (no shell). A program that outlives the time-out is killed, so a hung
// helper never holds its caller for ever.
class ProcessRunner
{
public:
    enum class Outcome { NotStarted, Finished, Crashed, TimedOut };

    struct Result
    {
        Outcome outcome = Outcome::NotStarted;
        int exitCode = -1;
        QString error;
    };

    static Result run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                      int timeoutMs);
};
