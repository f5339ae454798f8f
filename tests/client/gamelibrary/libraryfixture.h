#pragma once

#include "../webapi/signedinfixture.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/core/startupvalues.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gameinstall/install/installedgames.h"
#include "platform/os/registry.h"

// The signed-in member's library loaded from the test platform into a game map that the
// library's pages read, as the application installs it. Member 100001 owns 14 ("Alpha"),
// 11 ("beta") and 8 ("Free"); none is installed until a test writes its record.
class LibraryFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Game manifests and install snapshots go to this test's own folders.
        startup.appDir = startup.dataDir = env.programDir() + "/";
        env.enterFolder();
        env.setEnv("XDG_DATA_HOME", (env.root() + "/data").toLocal8Bit());
        writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
            {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "US",
             "birth_dt": 946684800000, "person_verify_yn": "Y", "parent_verify_yn": "Y",
             "games": [14, 11, 8]},
            {"user_id": "lee", "password": "pw", "member_no": 100002, "nickname": "Lee", "country_cd": "US"}]})")
                                          .object());
        writeFixture("games.json", QJsonDocument::fromJson(R"({"games": [
            {"game_no": 11, "game_name": "beta", "desc": "Second", "live_version": 4, "maintenance": []},
            {"game_no": 14, "game_name": "Alpha", "desc": "First", "live_version": 2,
             "maintenance": [{"start_dt": 1000, "end_dt": 4102444800000, "msg": "Harbour <b>repairs</b>"}]},
            {"game_no": 8, "game_name": "Free", "free": true, "live_version": 1}]})")
                                       .object());
        map.setMemberNo(kMember);
        ASSERT_TRUE(map.loadGameMap());
        GameLibrarySource::setGameMap(&map);
    }

    void TearDown() override
    {
        GameLibrarySource::setGameMap(nullptr);
        SignedInFixture::TearDown();
    }

    // An installed-game record as the installer leaves it.
    static void install(const QString& gameCode, const QString& folder, const QString& version)
    {
        const QString key = InstalledGames::registryKey(gameCode);
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "GamePath", folder);
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "ExecName", "game.sh");
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "Version", version);
        quarn::os::Registry::setDword(HKEY_CURRENT_USER, key, "Installed", 1);
    }

    GameMap map;
    // What the client's start-up would hand the windows of the test.
    StartupValues startup;
};
