#pragma once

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
};
