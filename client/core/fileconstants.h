#pragma once

#include <QString>

// Files of the program folder that start-up reaches by name.
namespace Files {

inline const QString kResourcePack = QStringLiteral("hvzu.rcc");
// Windows name of the updater; localProgramName gives the file here.
inline const QString kUpdaterProgram = QStringLiteral("hvzu_auto.exe");
inline const QString kTextLogSuffix = QStringLiteral("_log.txt");
inline const QString kMessageLogFolder = QStringLiteral("log/");

} // namespace Files
