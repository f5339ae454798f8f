#include "installtestkit.h"

#include "platform/os/cregistry.h"
#include "client/gameinstall/install/gamefaillog.h"
#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/gametempinstallinfo.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/installpathrules.h"
#include "client/gameinstall/install/jsondocumentfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

using installtest::InstallWorld;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\HVZU\\Apps\\1001");

void writeRecord(const QMap<QString, QString>& strings, bool installed = true)
{
    CRegistry registry;
    ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, kKey));
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        ASSERT_TRUE(registry.setValue(it.key(), it.value()));
    }
    if (installed) {
        ASSERT_TRUE(registry.setDwordValue(L"Installed", 1));
    }
    registry.closeKey();
}

QJsonObject gameInfoOf(const QString& file)
{
    return GameManifest::readGameInfo(file).value_or(QJsonObject{{"unreadable", true}});
}

} // namespace

TEST(InstalledGames, SyncReadsTheRecordAndMakesAMissingManifest)
{
    InstallWorld world;
    const auto none = InstalledGames::sync("1001");
    EXPECT_FALSE(none.installed);
    EXPECT_EQ(none.version, "0");
    EXPECT_TRUE(none.gamePath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(world.manifestFile("1001"))) << "no record makes no manifest";

    writeRecord({{"GamePath", "\\lib\\Games\\My Game"}, {"ExecName", "bin\\game.exe -w"}, {"Version", "42"}});
    const auto synced = InstalledGames::sync("1001");
    EXPECT_TRUE(synced.installed);
    EXPECT_EQ(synced.gamePath, "/lib/Games/My Game");
    EXPECT_EQ(synced.version, "42");
    EXPECT_EQ(synced.execName, "bin\\game.exe -w");
    EXPECT_EQ(gameInfoOf(world.manifestFile("1001")),
              (QJsonObject{{"game_no", "1001"}, {"version", "42"}, {"existexceptfile", "0"}, {"lastcheckversion", "42"}}));

    ASSERT_TRUE(GameManifest::writeGameInfo(world.manifestFile("1001"), QJsonObject{{"game_no", "1001"}}));
    EXPECT_EQ(InstalledGames::sync("1001").version, "") << "a manifest without version gives an empty version";
}

TEST(InstalledGames, ManifestNamesFollowTheEnvironment)
{
    InstallWorld world;
    struct Case
    {
        int code;
        const char* manifest;
        const char* snapshot;
    };
    const Case cases[] = {{2, "qa", "qa"}, {3, "sandbox", "sandbox"}, {4, "live", "live"}, {5, "mirt", "tirn7"},
                          {1, "dev", "dev"}, {9, "dev", "dev"}};
    const GameTempInstallInfo temp;
    EXPECT_FALSE(QFileInfo::exists(temp.folder() + "/tmpgamemanifest")) << "only a written snapshot makes its folder";
    for (const Case& c : cases) {
        setEnvironmentCodeSource([code = c.code] { return code; });
        EXPECT_EQ(GameManifest::path("7"), world.manifestFile("7", c.manifest)) << c.code;
        EXPECT_EQ(temp.getTempManifestPath("7"),
                  temp.folder() + "/tmpgamemanifest/tmpgamemanifest_7_" + c.snapshot + ".zuf")
            << c.code;
    }
}

TEST(InstalledGames, HostileGameCodesAddressNoKeyAndNoFile)
{
    InstallWorld world;
    for (const QString code : {"", "..", "1\\..\\..\\Run", "a/b", "1\nx", "C:evil"}) {
        EXPECT_TRUE(InstalledGames::registryKey(code).isEmpty()) << qPrintable(code);
        EXPECT_TRUE(GameManifest::path(code).isEmpty()) << qPrintable(code);
    }
    EXPECT_EQ(InstalledGames::registryKey("1001"), kKey);
}

TEST(InstalledGames, SnapshotRoundTripRebuildsALostRecordAndManifest)
{
    InstallWorld world;
    HvType_Game::GameData* game = world.addGame("1001", "My Game", "MyGame");
    const QString gamePath = world.env.root() + "/lib/Games/MyGame";
    world.env.writeFile("lib/Games/MyGame/game.exe", "binary");
    writeRecord({{"GamePath", gamePath}, {"ExecName", "game.exe -safe"}, {"Version", "3"}});
    ASSERT_TRUE(GameManifest::writeGameInfo(world.manifestFile("1001"),
                                            QJsonObject{{"game_no", "1001"}, {"version", "3"},
                                                        {"existexceptfile", "1"}, {"lastcheckversion", "2"}}));
    const GameTempInstallInfo temp;
    ASSERT_TRUE(temp.saveInstallInfo("1001"));
    EXPECT_EQ(gameInfoOf(temp.getTempManifestPath("1001")),
              (QJsonObject{{"game_no", "1001"}, {"version", "3"}, {"existexceptfile", "1"}, {"lastcheckversion", "2"},
                           {"gamepath", gamePath}, {"execname", "game.exe -safe"}}));

    // The record and the manifest are lost; the snapshot brings both back.
    quarn::os::Registry::deleteKey(HKEY_CURRENT_USER, kKey);
    QFile::remove(world.manifestFile("1001"));
    ASSERT_TRUE(temp.loadInstallInfo("1001"));
    const auto synced = InstalledGames::sync("1001");
    EXPECT_TRUE(synced.installed);
    EXPECT_EQ(synced.gamePath, gamePath);
    EXPECT_EQ(synced.version, "3");
    EXPECT_EQ(synced.execName, "game.exe -safe");
    EXPECT_EQ(gameInfoOf(world.manifestFile("1001")),
              (QJsonObject{{"game_no", "1001"}, {"version", "3"}, {"existexceptfile", "1"}, {"lastcheckversion", "2"}}));
    EXPECT_TRUE(game->installInfo().installed);
    EXPECT_EQ(game->installInfo().version, "3");
    EXPECT_TRUE(QFileInfo::exists(temp.getTempManifestPath("1001"))) << "the snapshot stays";
}

TEST(InstalledGames, SnapshotsThatCannotBeTrustedRestoreNothing)
{
    InstallWorld world;
    const GameTempInstallInfo temp;
    struct Case
    {
        const char* name;
        QJsonObject gameInfo;
        bool kept;
    };
    const QString gamePath = world.env.root() + "/lib/Games/Gone";
    const Case cases[] = {
        {"an executable that was removed deletes the snapshot",
         QJsonObject{{"version", "1"}, {"existexceptfile", "0"}, {"lastcheckversion", "1"}, {"gamepath", gamePath},
                     {"execname", "game.exe"}},
         false},
        {"a snapshot missing one key is kept", QJsonObject{{"version", "1"}, {"gamepath", gamePath}}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GameManifest::writeGameInfo(temp.getTempManifestPath("1001"), c.gameInfo));
        EXPECT_FALSE(temp.loadInstallInfo("1001")) << c.name;
        EXPECT_EQ(QFileInfo::exists(temp.getTempManifestPath("1001")), c.kept) << c.name;
        EXPECT_FALSE(quarn::os::Registry::keyExists(HKEY_CURRENT_USER, kKey)) << c.name;
    }
}

TEST(InstalledGames, RecordTextsOfFullBufferLengthReadWhole)
{
    InstallWorld world;
    const QString longest(259, QLatin1Char('p'));
    writeRecord({{"GamePath", longest}, {"Version", "1"}});
    EXPECT_EQ(InstalledGames::sync("1001").gamePath, longest);
    quarn::os::Registry::setString(HKEY_CURRENT_USER, kKey, "GamePath", QString(260, QLatin1Char('q')));
    EXPECT_EQ(InstalledGames::sync("1001").gamePath, QString(260, QLatin1Char('q')));
    quarn::os::Registry::setString(HKEY_CURRENT_USER, kKey, "GamePath", QString(261, QLatin1Char('q')));
    EXPECT_TRUE(InstalledGames::sync("1001").gamePath.isEmpty()) << "a longer text does not fit the buffer";
}

TEST(InstalledGames, ManifestWritesReplaceTheFileWhole)
{
    InstallWorld world;
    const QString file = world.manifestFile("5");
    ASSERT_TRUE(GameManifest::writeGameInfo(file, QJsonObject{{"version", QString(5000, QLatin1Char('9'))}}));
    ASSERT_TRUE(GameManifest::writeGameInfo(file, QJsonObject{{"version", "1"}}));
    EXPECT_EQ(gameInfoOf(file), (QJsonObject{{"version", "1"}}));
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
    const QString blocked = world.env.root() + "/blocked";
    QDir().mkpath(blocked);
    EXPECT_FALSE(GameManifest::writeGameInfo(blocked, QJsonObject{{"version", "2"}})) << "a failed write is reported";
    EXPECT_TRUE(QFileInfo(blocked).isDir()) << "and leaves what was there";
}

TEST(InstalledGames, FailLogHoldsOnlyTheTextsGiven)
{
    EXPECT_EQ(makeGameFailLog("7", "", "3"), (QJsonObject{{"game_code", "7"}, {"fail_code", "3"}}));
    EXPECT_EQ(makeGameFailLog("", "2", ""), (QJsonObject{{"game_ver", "2"}}));
}

TEST(InstallPathRules, CatalogueNamesBecomeOneSafeFolder)
{
    struct Case
    {
        const char* name;
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"a plain name stays", "My Game", "My Game"},
        {"separators are taken out", "a/b\\c", "abc"},
        {"climbing up leaves nothing", "..", ""},
        {"dots around are trimmed", "../../etc", "etc"},
        {"a drive colon is taken out", "C:Game", "CGame"},
        {"control characters are taken out", QString("Ga\nme\t\x01"), "Game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallPathRules::safeFolderName(c.input), c.expected) << c.name;
    EXPECT_TRUE(InstallPathRules::isInside("/lib/Games/My Game", "/lib"));
    EXPECT_FALSE(InstallPathRules::isInside("/lib/../etc", "/lib"));
    EXPECT_FALSE(InstallPathRules::isInside("/library", "/lib"));
    EXPECT_FALSE(InstallPathRules::isInside("/lib", "/lib"));
}
