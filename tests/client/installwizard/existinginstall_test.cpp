// The install wizard's branch for a game already installed by other means: where the version
// document says to look, and what updating or reinstalling that installation requests.
#include "patchjobfixture.h"

#include "client/gameinstall/install/installmeta.h"
#include "client/gameinstall/install/removefolder.h"

#include <QCheckBox>
#include <QJsonArray>

#include <functional>

using namespace patchjobtest;

namespace {

TEST(InstallMetaTest, TheFirstExistingInstallationNamedByTheRegistryOrAFolderIsFound)
{
    InstallWorld world;
    const QString found = world.env.root() + "/found";
    const QString second = world.env.root() + "/second";
    QDir().mkpath(found);
    QDir().mkpath(second);
    using quarn::os::Registry;
    ASSERT_TRUE(Registry::setString(HKEY_LOCAL_MACHINE, "Software\\A\\B\\", "Path", found));
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, "Software\\Gone\\", "Dir", world.env.root() + "/gone"));
    const struct
    {
        const char* name;
        QJsonArray registry;
        QJsonArray folders;
        bool existing;
        QString folder;
    } cases[] = {
        {"a machine value naming a folder", {"HKLM\\Software\\A\\B\\Path"}, {}, true, found},
        {"the root name is matched with its case", {"hklm\\Software\\A\\B\\Path"}, {}, false, ""},
        {"a value naming no folder gives way to the folder list",
         {"HKCU\\Software\\Gone\\Dir"}, {second}, true, second},
        {"the registry goes first and its first hit ends the search",
         {"HKLM\\Software\\A\\B\\Path"}, {second}, true, found},
        {"the first existing folder wins", {}, {world.env.root() + "/none", second, found}, true, second},
        {"nothing exists: the last text tried stays", {}, {world.env.root() + "/none"}, false,
         world.env.root() + "/none"},
    };
    for (const auto& c : cases) {
        InstallMeta meta = InstallMeta::fromDocument(
            QJsonObject{{"migration_reg", c.registry}, {"migration_path", c.folders}, {"packed_size", 1048576}});
        meta.findExistingInstallation();
        EXPECT_EQ(meta.existingFound, c.existing) << c.name;
        EXPECT_EQ(meta.existingFolder, c.folder) << c.name;
        EXPECT_EQ(meta.packedSize, 0) << "a size given as a number reads as 0";
    }
}

// The live version's document names an older installation of the game in a folder of its own.
class ExistingInstallTest : public PatchJobTest
{
protected:
    QJsonObject requirements() const override { return QJsonObject{{"migration_path", QJsonArray{oldFolder()}}}; }

    void SetUp() override
    {
        QDir().mkpath(oldFolder() + "/data");
        world.env.writeFile("old game/game.exe", "old program");
        world.env.writeFile("old game/data/level1.pak", "old level");
        PatchJobTest::SetUp();
    }

    QString oldFolder() const { return world.env.root() + "/old game"; }
    // Where the wizard finds the repair tool: this test's program folder.
    QString toolFolder() const { return world.env.programDir() + "/"; }

    // The repair tool stand-in writes its map once it has run.
    void installRepairTool()
    {
        world.env.setEnv("INSTALL", installFolder().toLocal8Bit());
        const QString tool = world.env.writeFile(
            "program/tirn7_rescue_tirn",
            "#!/bin/sh\nmkdir -p \"$INSTALL/__RES\"\necho complete > \"$INSTALL/__RES/__map_" + code().toUtf8() + ".out\"\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Agreement, then the folder: the wizard finds the older installation and offers the branch.
    void reachExistingStep(InstallDialog& dialog)
    {
        ASSERT_TRUE(dialog.meta().existingFound);
        ASSERT_EQ(dialog.step(), InstallDialog::Agreement);
        dialog.mainButton()->click();
        dialog.mainButton()->click();
        ASSERT_EQ(dialog.step(), InstallDialog::Existing);
        EXPECT_TRUE(dialog.mainButton()->isHidden());
        EXPECT_FALSE(dialog.updateButton()->isHidden());
        EXPECT_FALSE(dialog.reinstallButton()->isHidden());
        EXPECT_EQ(InstalledGames::gamePath(code()), installFolder()) << "the folder was registered";
    }
};

TEST_F(ExistingInstallTest, ReinstallRequestsAFreshInstallWithoutRegisteringTheFolderAgain)
{
    InstallDialog dialog(code(), nullptr, toolFolder());
    QSignalSpy requests(&dialog, &InstallDialog::clickedInstallButton);
    reachExistingStep(dialog);
    const QString moved = world.env.root() + "/moved";
    ASSERT_TRUE(quarn::os::Registry::setString(HKEY_CURRENT_USER, InstalledGames::registryKey(code()), "GamePath", moved));
    dialog.reinstallButton()->click();
    EXPECT_EQ(dialog.step(), InstallDialog::Conclusion);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().at(1).toInt(), 0);
    EXPECT_EQ(requests.first().at(2).toBool(), dialog.folderPage()->shortcutCheckBox()->isChecked());
    EXPECT_EQ(requests.first().at(3).toBool(), dialog.folderPage()->startMenuCheckBox()->isChecked());
    EXPECT_EQ(requests.first().at(4).toInt(), 0) << "no rescue";
    EXPECT_EQ(InstalledGames::gamePath(code()), moved);
    EXPECT_FALSE(QFileInfo::exists(installFolder() + "/game.exe")) << "nothing was copied";
}

TEST_F(ExistingInstallTest, UpdateCopiesTheInstallationHasItsRepairMapMadeAndRequestsARescue)
{
    installRepairTool();
    world.env.writeFile("library/Games/TestGame/__map/tmp/left.part", "left by an earlier run");
    InstallDialog dialog(code(), nullptr, toolFolder());
    QSignalSpy requests(&dialog, &InstallDialog::clickedInstallButton);
    reachExistingStep(dialog);
    dialog.updateButton()->click();
    EXPECT_EQ(dialog.step(), InstallDialog::Copying);
    EXPECT_FALSE(dialog.copyCancelButton()->isHidden());
    ASSERT_TRUE(waitForCount(requests, 1, 20000)) << "the copy and the repair map end in the request";
    QTest::qWait(200);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().at(0).toString(), code());
    EXPECT_EQ(requests.first().at(1).toInt(), 0);
    EXPECT_EQ(requests.first().at(4).toInt(), 1) << "the engine starts from the copied files";
    EXPECT_EQ(dialog.step(), InstallDialog::Conclusion);
    QFile level(installFolder() + "/data/level1.pak");
    ASSERT_TRUE(level.open(QIODevice::ReadOnly));
    EXPECT_EQ(level.readAll(), "old level");
    EXPECT_FALSE(QFileInfo::exists(installFolder() + "/__map")) << "an earlier run's work folder goes first";
    EXPECT_FALSE(QFileInfo::exists(installFolder() + "/__RES/__map_" + code() + ".out")) << "the map was taken";
}

TEST_F(ExistingInstallTest, CancellingTheCopyClosesTheWizardWithoutARequest)
{
    installRepairTool();
    for (int i = 0; i < 3000; ++i)
        world.env.writeFile(QString("old game/data/many/%1.cfg").arg(i), "x");
    const struct
    {
        const char* name;
        std::function<AdvancePushButton*(const InstallDialog&)> button;
    } cases[] = {
        {"the copy's cancel button", [](const InstallDialog& d) { return d.copyCancelButton(); }},
        {"the title bar's close button", [](const InstallDialog& d) { return d.closeButton(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeFolder(installFolder(), true);
        InstallDialog dialog(code(), nullptr, toolFolder());
        QSignalSpy requests(&dialog, &InstallDialog::clickedInstallButton);
        dialog.show();
        reachExistingStep(dialog);
        dialog.updateButton()->click();
        ASSERT_EQ(dialog.step(), InstallDialog::Copying);
        c.button(dialog)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.rescueThread(), nullptr);
        QTest::qWait(1000);
        EXPECT_EQ(requests.count(), 0);
        EXPECT_FALSE(QFileInfo::exists(installFolder() + "/__RES")) << "no repair map was asked for";
    }
}

} // namespace
