#include "gamecatalogueinfo.h"

#include "client/core/hvtypejson.h"

#include "client/webapi/serviceenvironment.h"

namespace HvType_Game {

namespace {

// Game numbers are read only from JSON numbers: the catalogue never spells them as text.
QString numberText(const QJsonValue& value)
{
    return QString::number(value.isDouble() ? HvType::jsonInt64(value) : 0);
}

void takeText(const QJsonObject& value, const char* key, QString& target)
{
    if (value.contains(QLatin1String(key)))
        target = value.value(QLatin1String(key)).toString();
}

QString fixedFolderName(const QString& gameNo, const GameCatalogueInfo::FixedFolderGames& fixed,
                        const QString& gameName)
{
    if (!fixed.ironvigil.isEmpty() && gameNo == fixed.ironvigil)
        return QStringLiteral("Ironvigil");
    if (!fixed.duskhammer.isEmpty() && gameNo == fixed.duskhammer)
        return QStringLiteral("Duskhammer");
    if (!fixed.thornquay.isEmpty() && gameNo == fixed.thornquay)
        return QStringLiteral("thornquay");
    return gameName;
}

} // namespace

GameCatalogueInfo::FixedFolderGames GameCatalogueInfo::currentFixedFolderGames()
{
    const ServiceEnvironment& environment = serviceEnvironment();
    return {environment.ironvigilGameNo, environment.duskhammerGameNo, environment.thornquayGameNo};
}

GameCatalogueInfo GameCatalogueInfo::fromJson(const QJsonObject& value)
{
    return fromJson(value, currentFixedFolderGames());
}

GameCatalogueInfo GameCatalogueInfo::fromJson(const QJsonObject& value, const FixedFolderGames& fixed)
{
    GameCatalogueInfo info;
    if (value.contains("game_no"))
        info.gameNo = numberText(value.value("game_no"));
    takeText(value, "game_name", info.gameName);
    takeText(value, "desc", info.desc);
    takeText(value, "developer", info.developer);
    takeText(value, "distributor", info.distributor);
    takeText(value, "genre", info.genre);
    takeText(value, "client_list_img", info.clientListImg);
    if (value.contains("game_install_dir_name"))
        info.gameInstallDirName = value.value("game_install_dir_name").toString();
    else
        info.gameInstallDirName = fixedFolderName(info.gameNo, fixed, info.gameName);
    takeText(value, "game_home_img", info.gameHomeImg);
    takeText(value, "site_url", info.siteUrl);
    return info;
}

} // namespace HvType_Game
