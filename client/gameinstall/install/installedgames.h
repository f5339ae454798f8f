#pragma once

#include "client/records/gameinstallinfo.h"

#include <QString>

// The installed-game record of one game in the registry: key
// HKEY_CURRENT_USER "SOFTWARE\HVZU\Apps\<game code>" with "GamePath" (the install folder in
// Windows form), "ExecName", "Version" and "Installed" (DWORD).
class InstalledGames
{
public:
    // "SOFTWARE\HVZU\Apps\<code>"; empty for a code that is not one key segment, so a hostile
    // code can never address another key.
    static QString registryKey(const QString& gameCode);

    // The install state as the registry and the game manifest hold it. Without a record:
    // the defaults (not installed, version "0"). With a record but no manifest the manifest
    // is made from "Version".
    static HvType_Game::GameInstallInfo sync(const QString& gameCode);

    // "GamePath" of the record with "/" separators; empty when the record or value is missing.
    static QString gamePath(const QString& gameCode);
};
