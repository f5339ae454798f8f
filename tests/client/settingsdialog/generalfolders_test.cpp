#include "settingsdialogfixture.h"

#include "client/settings/configstoresource.h"
#include "client/settingsdialog/configdownfolderdialog.h"
#include "client/settingsdialog/configpagegeneral.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

using GeneralFoldersTest = SettingsDialogFixture;

TEST_F(GeneralFoldersTest, FolderDialogMarksThePageOnlyWhenLeftWithExitAndAlwaysReports)
{
    struct Case { const char* description; bool exitButton; bool dirty; };
    const Case cases[] = {
        {"the close button keeps the page clean", false, false},
        {"Exit marks the page changed", true, true},
    };
    ConfigStoreSource::setProvider([this] { return store.get(); });
    for (const Case& c : cases) {
        open();
        auto* page = qobject_cast<ConfigPageGeneral*>(dialog->page(0));
        QTimer::singleShot(0, [&c] {
            auto* folders = qobject_cast<configDownFolderDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(folders, nullptr);
            c.exitButton ? folders->exit() : folders->onClickedExit();
        });
        page->folderButton()->click();
        EXPECT_EQ(page->isDirty(), c.dirty) << c.description;
        EXPECT_EQ(codesOf(usageRecords()), QStringList{"set.location"}) << c.description;
        delete dialog.data();
    }
    ConfigStoreSource::setProvider(nullptr);
}

TEST_F(GeneralFoldersTest, CancellingTheSettingsPutsARemovedFolderBack)
{
    struct Case { const char* description; bool cancel; int foldersAfter; };
    const Case cases[] = {
        {"cancel undoes the removal, in memory and in the file", true, 2},
        {"Ok keeps it", false, 1},
    };
    ConfigStoreSource::setProvider([this] { return store.get(); });
    const QString lib = env.root() + "/lib";
    const QString spare = env.root() + "/spare";
    ASSERT_TRUE(QDir().mkpath(lib) && QDir().mkpath(spare));
    for (const Case& c : cases) {
        store->general()->listPath = QStringList{lib, spare};
        open();
        auto* page = qobject_cast<ConfigPageGeneral*>(dialog->page(0));
        QTimer::singleShot(0, [&spare] {
            auto* folders = qobject_cast<configDownFolderDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(folders, nullptr);
            folders->selectFolder(spare);
            folders->delFolder();
            folders->exit();
        });
        page->folderButton()->click();
        ASSERT_EQ(store->general()->listPath, QStringList{lib}) << c.description << ": the folders dialog saved at once";
        ASSERT_TRUE(pressAndWaitClosed(c.cancel ? dialog->cancelButton() : dialog->okButton())) << c.description;
        EXPECT_EQ(store->general()->listPath.size(), c.foldersAfter) << c.description;
        conf::ConfigStore saved(env.programDir());
        saved.load(env.programDir());
        EXPECT_EQ(saved.general()->listPath.size(), c.foldersAfter) << c.description;
    }
    ConfigStoreSource::setProvider(nullptr);
}
