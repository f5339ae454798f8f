#pragma once

#include <QString>

// Splits a game's command line into its executable and its arguments. The executable may hold
// blanks: it grows part by part (split at every " ") until it names an existing file; what
// follows is the arguments. "\" becomes "/" in the executable. When no prefix names a file the
// whole line is the executable, and arguments keeps its old value, as it does when nothing
// follows the executable.
void splitExecCommandLine(const QString& commandLine, QString& executable, QString& arguments);
