#pragma once

#include <QString>

// A file of the user's private runtime folder ($XDG_RUNTIME_DIR, 0700) for a fixed name such
// as "hvzu_ipc_server". Characters other than letters, digits, "_", "-" and "." become "_",
// so a name can never leave the folder or hide as a dot file.
QString runtimePath(const QString& name);
