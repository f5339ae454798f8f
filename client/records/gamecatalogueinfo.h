#pragma once

#include <QJsonObject>
#include <QString>

namespace HvType_Game {

// The catalogue text of one game as the game-information reply gives it.
struct GameCatalogueInfo
{
    QString gameNo = QStringLiteral("-1");
    QString gameName = QStringLiteral("Game Name");
    QString desc = QStringLiteral("Descriptions");
    QString developer;
    QString distributor;
    QString genre;
    QString clientListImg;
    QString siteUrl;
    QString gameInstallDirName;
    QString gameHomeImg;

    // The three games whose install folder has a fixed name when the reply names none.
    struct FixedFolderGames
    {
        QString ironvigil;
        QString duskhammer;
        QString thornquay;
    };

    // From the reply's "value" object, each member only when present. The fixed folder names
    // are those of the current environment unless given.
    static GameCatalogueInfo fromJson(const QJsonObject& value);
    static GameCatalogueInfo fromJson(const QJsonObject& value, const FixedFolderGames& fixed);
    static FixedFolderGames currentFixedFolderGames();
};

} // namespace HvType_Game
