#pragma once

#include <QString>

// Deletes every file of the folder, then each subfolder with all its content, then the folder
// itself when removeSelf (which only succeeds once it is empty). False when path is no folder.
// Symbolic links inside are removed as links; what they point to is never touched.
bool removeFolder(const QString& path, bool removeSelf);
