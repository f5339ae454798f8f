#pragma once

#include <QString>

// Names of the client folder that the updater reaches. Windows names ("*.exe") go through
// localProgramName to become the files here.
namespace UpdaterFiles {

// The client program of this folder (the system's "QUARN.exe").
inline const QString kClientProgram = QStringLiteral("quarn");
inline const QString kSelfProgram = QStringLiteral("hvzu_auto.exe");
// What the engine leaves of the updater program it replaced, deleted at the next start.
inline const QString kOldSelfProgram = QStringLiteral("hvzu_auto_old.exe");
// The engine's work folder, and its journal of a swap that is not settled yet.
inline const QString kWorkFolder = QStringLiteral("__map");
inline const QString kSwapJournal = QStringLiteral("__map/__swap.out");
inline const QString kResourcePack = QStringLiteral("hvzu.rcc");
inline const QString kClientSettings = QStringLiteral("zuconf.json");
// Working folders an installer may leave, removed at the end of every run.
inline const QString kWorkFolders[] = {QStringLiteral("tirn7"), QStringLiteral("tmp")};

inline const QString kRegistryKey = QStringLiteral("SOFTWARE\\HVZU");
inline const QString kVersionValue = QStringLiteral("main_version");
// Set while the last run failed after it had started the client anyway; see FinishPlan.
inline const QString kFailureValue = QStringLiteral("auto_update_failed");
inline const QString kClientService = QStringLiteral("10008");

} // namespace UpdaterFiles
