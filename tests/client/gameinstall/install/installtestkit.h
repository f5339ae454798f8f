#pragma once

#include "client/records/gamedata.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/webapi/remotelog.h"

#include "tempenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <map>
#include <memory>

namespace installtest {

// A private program folder, registry, per-user data folder and game library for one test.
class InstallWorld
{
public:
    InstallWorld()
    {
        env.setEnv("XDG_DATA_HOME", (env.root() + "/data-home").toLocal8Bit());
        env.setEnv("HVZU_PROGRAM_DIR", env.programDir().toLocal8Bit());
        env.setEnv("HVZU_SYSTEM_ROOT", (env.root() + "/system").toLocal8Bit());
        env.enterFolder(); // the data folder of the manifests
        setEnvironmentCodeSource([] { return 4; });
        GameRecordSource::setProvider([this] {
            QMap<QString, HvType_Game::GameData*> map;
            for (const auto& [code, game] : games)
                map.insert(code, game.get());
            return map;
        });
    }

    ~InstallWorld()
    {
        GameRecordSource::setProvider(nullptr);
        setEnvironmentCodeSource(nullptr);
    }

    HvType_Game::GameData* addGame(const QString& code, const QString& name, const QString& installDirName)
    {
        auto game = std::make_unique<HvType_Game::GameData>();
        const QJsonObject value{{"game_no", code}, {"game_name", name}, {"game_install_dir_name", installDirName},
                                {"purchase_game_yn", true}};
        game->parseGameInfo(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"result", 0}, {"message", "OK"}, {"value", value}}).toJson()));
        HvType_Game::GameData* raw = game.get();
        games[code] = std::move(game);
        return raw;
    }

    QString manifestFile(const QString& code, const QString& environment = "live") const
    {
        return env.programDir() + "/gamemanifest/gamemanifest_" + code + "_" + environment + ".zuf";
    }

    quarn::test::TempEnv env;
    std::map<QString, std::unique_ptr<HvType_Game::GameData>> games;
};

} // namespace installtest
