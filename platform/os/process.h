#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Starting other programs. Each argument reaches the program exactly as given: there is no
// shell in between, so no quoting, globbing or command separators apply.
class Process
{
public:
    // Starts the program without waiting for it; false when it could not be started.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory = QString());
    // The same with a secret for the program: every local user reads a process's arguments
    // and environment, so the secret waits in a pipe that is the program's standard input and
    // ends after it. The process number goes to pid when given.
    static bool startDetachedWithInput(const QString& program, const QStringList& arguments,
                                       const QString& workingDirectory, const QByteArray& input,
                                       qint64* pid = nullptr);
};
