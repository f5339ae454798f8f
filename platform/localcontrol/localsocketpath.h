#pragma once

#include <QString>

// Where the local socket of a channel name lives: a file in the user's private runtime folder
// ($XDG_RUNTIME_DIR, mode 0700), so another user cannot even reach it and a test with its own
// runtime folder gets its own sockets. Servers and clients both go through this one mapping.
// Characters other than letters, digits, '_', '-' and '.' become '_', so a name never leaves
// the folder.
QString localSocketPath(const QString& name);
