#pragma once

#include <QString>

// Bytes available to the calling user on the volume that holds the folder (its nearest
// existing parent when it is not made yet); 0, with the debug line
// "ERROR: Call to GetDiskFreeSpaceEx() failed.", when the volume cannot be read.
quint64 getDiskFreeSpace(const QString& folder);
