#include "libraryfixture.h"

#include "client/gamelibrary/gamedeletion.h"
#include "client/gamelibrary/gameshortcut.h"
#include "client/gamelibrary/qgamedeletebox.h"
#include "client/core/startupvalues.h"
#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/webapi/environment.h"
#include "client/webapi/serviceenvironment.h"
#include "platform/os/desktopshortcut.h"
#include "platform/os/registry.h"

#include "tempenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class GameDeletionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = env.root() + "/library";
        game = library + "/QUARNApps/beta";
        env.writeFile("library/QUARNApps/beta/data/level.pak", "level");
        env.writeFile("outside/keep.txt", "keep");
    }

    void record(const QString& code, const QString& path)
    {
        const QString key = InstalledGames::registryKey(code);
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "GamePath", path);
        quarn::os::Registry::setDword(HKEY_CURRENT_USER, key, "Installed", 1);
    }

    quarn::test::TempEnv env;
    QString library;
    QString game;
};

TEST_F(GameDeletionTest, DeletesTheRecordedFolderInsideALibraryAndTheRecord)
{
    record("11", game);
    // A link inside the game folder goes as a link; what it points to stays.
    ASSERT_TRUE(QFile::link(env.root() + "/outside", game + "/outside-link"));
    QGameDeleteBox box("11");
    box.setLibraryFolders({library});
    EXPECT_EQ(box.exec(), 1);
    EXPECT_FALSE(QFileInfo::exists(game));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/outside/keep.txt"));
    EXPECT_FALSE(quarn::os::Registry::keyExists(HKEY_CURRENT_USER, InstalledGames::registryKey("11")));
}

TEST_F(GameDeletionTest, NeverDeletesWhatLiesOutsideTheLibraries)
{
    ASSERT_TRUE(QFile::link(env.root() + "/outside", library + "/QUARNApps/linked"));
    struct Case { const char* name; QString path; QStringList libraries; };
    const Case cases[] = {
        {"a folder outside every library", env.root() + "/outside", {library}},
        {"a folder that is a link out of the library", library + "/QUARNApps/linked", {library}},
        {"a path climbing out with ..", library + "/QUARNApps/../../outside", {library}},
        {"the library folder itself", library, {library}},
        {"no library folders at all", game, {}},
        {"the file system root as a library", env.root() + "/outside", {"/"}},
        {"no path recorded", QString(), {library}},
    };
    for (const Case& c : cases) {
        record("14", c.path);
        const GameDeletion::Plan plan = GameDeletion::plan("14", c.libraries);
        EXPECT_TRUE(plan.folder.isEmpty()) << c.name;
        GameDeletion::run(plan);
        EXPECT_TRUE(QFileInfo::exists(env.root() + "/outside/keep.txt")) << c.name;
        EXPECT_TRUE(QFileInfo::exists(game + "/data/level.pak")) << c.name;
    }
}

TEST_F(GameDeletionTest, AHostileGameCodeAddressesNothing)
{
    const GameDeletion::Plan plan = GameDeletion::plan("..\\..\\HVZU", {library});
    EXPECT_TRUE(plan.registryKey.isEmpty());
    EXPECT_FALSE(GameDeletion::run(plan));
}

// The library of LibraryFixture with game 11 ("beta") installed and listed among the
// installed programs next to game 14 ("Alpha").
class GameDeleteBoxTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        library = env.root() + "/library";
        env.writeFile("library/QUARNApps/beta/game.sh", "#!/bin/sh\n");
        install("11", library + "/QUARNApps/beta", "4");
        for (const QString name : {"beta", "Alpha"})
            quarn::os::Registry::setString(HKEY_LOCAL_MACHINE, ProcessController::uninstallKey(name), "DisplayName", name);
    }

    QString library;
};

TEST_F(GameDeleteBoxTest, RemovesTheDeletedGamesUninstallEntryOnly)
{
    QGameDeleteBox box("11");
    box.setLibraryFolders({library});
    EXPECT_EQ(box.exec(), 1);
    EXPECT_FALSE(quarn::os::Registry::keyExists(HKEY_LOCAL_MACHINE, ProcessController::uninstallKey("beta")));
    EXPECT_TRUE(quarn::os::Registry::keyExists(HKEY_LOCAL_MACHINE, ProcessController::uninstallKey("Alpha")))
        << "another game's entry stays";
}

} // namespace

namespace {

TEST_F(GameDeletionTest, TakesTheGamesOwnShortcutsAndTheEnginesManifestOnly)
{
    // The plan also looks at the desktop's own folders: here they are this test's.
    env.setEnv("HOME", env.root().toLocal8Bit());
    env.enterFolder(env.root() + "/data"); // the data folder
    const QString desktop = env.root() + "/desktop";
    const QString menu = env.root() + "/menu";
    const QString run11 = "[Desktop Entry]\nExec=quarn \"" + schemeName + "://run/11\"\n";
    env.writeFile("desktop/beta" + nameSuffix + ".desktop", run11.toUtf8());
    env.writeFile("menu/beta" + nameSuffix + ".desktop", run11.toUtf8());
    struct Case { const char* name; QString game; QString content; bool taken; };
    const Case cases[] = {
        {"the shortcut of this game", "beta", run11, true},
        {"a same-named file of the member's own", "Alpha", "[Desktop Entry]\nExec=editor\n", false},
        {"the shortcut of game 112 is not game 11's", "Gamma",
         "[Desktop Entry]\nExec=quarn \"" + schemeName + "://run/112\"\n", false},
    };
    for (const Case& c : cases) {
        env.writeFile("desktop/" + c.game + nameSuffix + ".desktop", c.content.toUtf8());
        const QStringList files = GameDeletion::shortcutFiles("11", c.game, {desktop, menu});
        EXPECT_EQ(files.contains(desktop + "/" + c.game + nameSuffix + ".desktop"), c.taken) << c.name;
    }
    EXPECT_EQ(GameDeletion::shortcutFiles("11", "beta", {desktop, menu}).size(), 2);

    // The manifest the engine keeps of an installed game goes with it, so a reinstall starts fresh.
    record("11", game);
    const QString manifest = GameManifest::path("11");
    ASSERT_FALSE(manifest.isEmpty());
    ASSERT_TRUE(GameManifest::writeGameInfo(manifest, QJsonObject{{"gameNo", "11"}, {"version", "4"}}));
    GameDeletion::Plan plan = GameDeletion::plan("11", {library}, "beta");
    EXPECT_TRUE(plan.files.contains(manifest));
    plan.files << GameDeletion::shortcutFiles("11", "beta", {desktop, menu});
    EXPECT_TRUE(GameDeletion::run(plan));
    EXPECT_FALSE(QFileInfo::exists(manifest));
    EXPECT_FALSE(QFileInfo::exists(desktop + "/beta" + nameSuffix + ".desktop"));
    EXPECT_FALSE(QFileInfo::exists(menu + "/beta" + nameSuffix + ".desktop"));
    EXPECT_TRUE(QFileInfo::exists(desktop + "/Alpha" + nameSuffix + ".desktop"));
}

TEST_F(GameDeletionTest, FindsTheShortcutOfTheGameWhoseHomeIsAWebPage)
{
    // In the live environment one game's shortcuts open its web home instead of a run link.
    initEnvironment("env_live");
    const QString code = serviceEnvironment().duskhammerGameNo;
    ASSERT_FALSE(code.isEmpty());
    ASSERT_FALSE(GameShortcut::target(code).startsWith(schemeName)) << "the case needs the web-home game";
    const QString name = "Duskhammer" + nameSuffix;
    env.writeFile("desktop/" + name + ".desktop",
                  quarn::os::DesktopShortcut::launcherText(name, GameShortcut::target(code), "/opt/quarn/quarn"));
    EXPECT_EQ(GameDeletion::shortcutFiles(code, "Duskhammer", {env.root() + "/desktop"}),
              QStringList{env.root() + "/desktop/" + name + ".desktop"})
        << "the shortcut the window made is found by the same rule";
}

} // namespace
