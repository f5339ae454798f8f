#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/settingsdialog/configdownfolderdialog.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"

#include "tempenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A settings store with library folders and a member library of three games.
class FolderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<conf::ConfigStore>(env.programDir());
        ConfigStoreSource::setProvider([this] { return store.get(); });
        GameRecordSource::setProvider([this] {
            QMap<QString, HvType_Game::GameData*> map;
            for (const auto& [code, game] : games)
                map.insert(code, game.get());
            return map;
        });
        addGame("1", "Alpha", "game.exe");
        addGame("2", "Beta", "bin/Beta Game.exe -windowed");
        addGame("3", "Gamma", "gamma.exe");
    }

    void TearDown() override
    {
        ConfigStoreSource::setProvider(nullptr);
        GameRecordSource::setProvider(nullptr);
    }

    void addGame(const QString& code, const QString& dir, const QString& exec)
    {
        auto game = std::make_unique<HvType_Game::GameData>();
        const QJsonObject value{{"game_no", code}, {"game_install_dir_name", dir}};
        game->parseGameInfo(QJsonDocument(QJsonObject{{"result", 0}, {"value", value}}).toJson());
        game->installInfo().execName = exec;
        games[code] = std::move(game);
    }

    QString row(const configDownFolderDialog& dialog, int index, int column) const
    {
        return dialog.folderList()->topLevelItem(index)->text(column);
    }

    quarn::test::TempEnv env;
    std::unique_ptr<conf::ConfigStore> store;
    std::map<QString, std::unique_ptr<HvType_Game::GameData>> games;
};

} // namespace

TEST_F(FolderDialogTest, RowsCountInstalledGamesAndTheSpaceTheyUse)
{
    const QString lib = env.root() + "/lib";
    env.writeFile("lib/Games/Alpha/game.exe", QByteArray(1024 * 1024, 'a'));
    env.writeFile("lib/Games/Beta/bin/Beta Game.exe", QByteArray(512 * 1024, 'b'));
    env.writeFile("lib/Games/Beta/.hidden/save.dat", QByteArray(512 * 1024, 'h'));
    env.writeFile("lib/Games/Gamma/readme.txt", "the executable is missing");
    env.writeFile("lib/Games/Stranger/game.exe", "a folder of no game of the library");
    store->general()->listPath = QStringList{lib + "/", env.root() + "/empty"};

    configDownFolderDialog dialog(true);
    dialog.selectFolder(QString());
    ASSERT_EQ(dialog.folderList()->topLevelItemCount(), 2);
    EXPECT_EQ(row(dialog, 0, 0), lib) << "the trailing separator goes";
    EXPECT_EQ(dialog.folderList()->topLevelItem(0)->toolTip(0), lib) << "the whole path, however narrow the column";
    EXPECT_EQ(dialog.folderList()->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(row(dialog, 0, 1), "2") << "games whose executable exists";
    EXPECT_EQ(row(dialog, 0, 2), configDownFolderDialog::gigabytes(2 * 1024 * 1024 + 40));
    EXPECT_EQ(row(dialog, 1, 1), "0");
    EXPECT_EQ(row(dialog, 1, 2), "0.00 GB");
    EXPECT_TRUE(row(dialog, 0, 3).endsWith(" GB"));
    QString selected = "unchanged";
    dialog.selectedFolder(selected);
    EXPECT_EQ(selected, lib) << "an empty path selects the first folder";

    QString again = env.root() + "/LIB";
    dialog.insertFolder(again);
    EXPECT_EQ(dialog.folderList()->topLevelItemCount(), 2) << "a folder is listed once, whatever its case";
    EXPECT_EQ(configDownFolderDialog::gigabytes(1610612736), "1.50 GB");
}

TEST_F(FolderDialogTest, CatalogueFolderNamesThatLeaveTheLibraryCountNothing)
{
    const QString lib = env.root() + "/lib";
    env.writeFile("lib/Games/Alpha/game.exe", "inside");
    env.writeFile("lib/Outside/game.exe", "beside the library's game folder");
    env.writeFile("lib/Games/Beta/../../escape.exe", "above the library");
    addGame("4", "../Outside", "game.exe");
    addGame("5", "Beta", "../../escape.exe");
    addGame("6", lib + "/Outside", "game.exe");
    store->general()->listPath = QStringList{lib};

    configDownFolderDialog dialog(true);
    dialog.selectFolder(QString());
    ASSERT_EQ(dialog.folderList()->topLevelItemCount(), 1);
    EXPECT_EQ(row(dialog, 0, 1), "1") << "only Alpha lies inside the library";
}

TEST_F(FolderDialogTest, DeletingKeepsOneFolderAndEveryFolderWithGames)
{
    QZupopupBox::TestScript script;
    env.writeFile("lib/Games/Alpha/game.exe", "x");
    const QString lib = env.root() + "/lib";
    const QString spare = env.root() + "/spare";
    store->general()->listPath = QStringList{lib, spare};

    configDownFolderDialog dialog(true);
    dialog.selectFolder(lib);
    dialog.delFolder();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "Failed Delete");
    EXPECT_EQ(dialog.folderList()->topLevelItemCount(), 2);

    dialog.selectFolder(spare); // lists nothing twice, selects the spare folder
    dialog.delFolder();
    EXPECT_EQ(dialog.folderList()->topLevelItemCount(), 1);
    dialog.delFolder();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(1).title, "Unable to delete");

    dialog.exit();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store->general()->listPath, QStringList{lib}) << "exit writes the rows back";
    EXPECT_TRUE(QFile::exists(env.programDir() + "/zuconf.json")) << "and saves the settings file";
}

TEST_F(FolderDialogTest, ClosingKeepsTheSettingsAndPickModeLeavesAnUnlistedPathUnselected)
{
    const QString lib = env.root() + "/lib";
    store->general()->listPath = QStringList{lib, env.root() + "/other"};
    configDownFolderDialog dialog(false);
    EXPECT_FALSE(dialog.deleteButton()->isVisibleTo(&dialog)) << "pick mode deletes nothing";
    dialog.selectFolder(env.root() + "/not-listed");
    QString selected = "unchanged";
    dialog.selectedFolder(selected);
    EXPECT_EQ(selected, "unchanged");
    QString added = env.root() + "/added";
    dialog.insertFolder(added);
    dialog.onClickedExit();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(store->general()->listPath.size(), 2);
}
