#include "settingsdialogfixture.h"

#include "client/settings/dialog/configdownfolderdialog.h"
#include "client/settings/dialog/configpagegeneral.h"
#include "client/settings/configstoresource.h"

#include <QApplication>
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
