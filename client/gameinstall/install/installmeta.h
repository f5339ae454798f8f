#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What the install wizard reads from a game's version document (the address
// "live_project_url" of its live version): the runtimes it needs, its sizes, and the places
// where it may already be installed by other means.
struct InstallMeta
{
    QString directX;
    QString vcRedist;
    QString dotNet;
    qint64 packedSize = 0;
    qint64 extractSize = 0;
    QJsonArray migrationReg;
    QJsonArray migrationPath;
    // The last candidate tried; existingFound tells whether it is an existing folder.
    QString existingFolder;
    bool existingFound = false;

    // Sizes count only as decimal text; a JSON number reads as 0.
    static InstallMeta fromDocument(const QJsonObject& document);
    // Fetches the document of the game's live version; empty values when anything fails.
    static InstallMeta load(const QString& gameCode);

    // Tries "migration_reg" ("HKCU\Key\Path\Value" or "HKLM\...") and then "migration_path";
    // the first existing folder wins.
    void findExistingInstallation();
};
