#include "apptestbed.h"

#include "client/app/application.h"
#include "client/settings/configstore.h"
#include "client/settingsdialog/configdialog.h"
#include "client/settingsdialog/configpagegeneral.h"
#include "client/settingsdialog/configpagenotification.h"
#include "client/webapi/webapimemo.h"
#include "client/widgets/advancepushbutton.h"
#include "platform/localcontrol/hvzulocalclient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QResource>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The client's settings dialog as the running application opens it: a client waiting at its
// sign-in dialog, with the resource pack's pictures and translations.
class ApplicationSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bed.answerLocationQuestion();
        app = bed.start();
        ASSERT_NE(app->loginDialog(), nullptr);
        // The build folder is found beside the test program once an application exists.
        ASSERT_TRUE(QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc"));
    }

    void TearDown() override
    {
        QResource::unregisterResource(quarn::test::binDir() + "/hvzu.rcc");
        app.reset();
    }

    ConfigDialog* open(int page)
    {
        app->showConfig(page);
        return app->configDialog();
    }

    template<typename Page>
    Page* page(int index) const
    {
        return qobject_cast<Page*>(app->configDialog()->page(index));
    }

    bool waitGone(const QPointer<ConfigDialog>& dialog) const
    {
        return waitUntil([&] { return dialog.isNull() && !app->configDialog(); }, 5000);
    }

    QJsonObject savedGeneral() const
    {
        QFile file(bed.env.programDir() + "/zuconf.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("general").toObject();
    }

    AppTestBed bed;
    std::unique_ptr<Application> app;
};

} // namespace

TEST_F(ApplicationSettings, OpensOnceThenOnlySwitchesPagesKeepingTheEdits)
{
    ConfigDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), nullptr) << "no main window yet";
    EXPECT_EQ(dialog->currentPageIndex(), 1);

    QCheckBox* follow = page<ConfigPageNotification>(1)->followBox();
    ASSERT_TRUE(follow->isChecked());
    follow->setChecked(false);
    EXPECT_EQ(open(0), dialog);
    EXPECT_EQ(dialog->currentPageIndex(), 0);
    EXPECT_EQ(open(1), dialog);
    EXPECT_FALSE(follow->isChecked()) << "a second request does not reload the controls";
    EXPECT_TRUE(Application::getConfig()->noti()->notiFollow) << "nothing is saved before OK";
}

TEST_F(ApplicationSettings, EveryWayOutEndsWithTheDialogGone)
{
    struct Row
    {
        const char* description;
        std::function<void(Application&, ConfigDialog&)> close;
        int result;
    };
    const Row rows[] = {
        {"the application closes it", [](Application& a, ConfigDialog&) { a.closeConfig(); }, QDialog::Rejected},
        {"Cancel", [](Application&, ConfigDialog& d) { d.cancelButton()->click(); }, QDialog::Rejected},
        {"the close button", [](Application&, ConfigDialog& d) { d.closeButton()->click(); }, QDialog::Rejected},
        {"OK without changes", [](Application&, ConfigDialog& d) { d.okButton()->click(); }, QDialog::Accepted},
    };
    for (const Row& row : rows) {
        QPointer<ConfigDialog> dialog = open(0);
        ASSERT_FALSE(dialog.isNull()) << row.description;
        QSignalSpy finished(dialog.data(), &QDialog::finished);
        row.close(*app, *dialog);
        EXPECT_TRUE(waitGone(dialog)) << row.description;
        ASSERT_EQ(finished.count(), 1) << row.description;
        EXPECT_EQ(finished.first().first().toInt(), row.result) << row.description;
    }
    EXPECT_NE(open(1), nullptr) << "a new dialog opens after the last one went";
}

TEST_F(ApplicationSettings, SavedNotificationChoicesDecideWhichMemosAreAskedFor)
{
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "1,6,13,14,15,16,17,18");
    QPointer<ConfigDialog> dialog = open(1);
    page<ConfigPageNotification>(1)->followBox()->setChecked(false);
    page<ConfigPageNotification>(1)->likeBox()->setChecked(false);
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "1,6,13,14,15,16,17,18") << "unsaved edits change nothing";
    dialog->okButton()->click();
    ASSERT_TRUE(waitGone(dialog));
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "6,13,15,16,17,18");

    app.reset();
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "1,6,13,14,15,16,17,18")
        << "without an application the defaults apply";
}

TEST_F(ApplicationSettings, ConfirmedLanguageChangeSavesThenEndsTheRunWithExitCode1721)
{
    QPointer<ConfigDialog> dialog = open(0);
    QComboBox* language = page<ConfigPageGeneral>(0)->languageBox();
    ASSERT_NE(language->currentData().toString(), "en");
    language->setCurrentIndex(language->findData("en"));
    QZupopupBox::TestScript::push(1);
    dialog->okButton()->click();

    ASSERT_TRUE(waitUntil([&] { return app->exitCode() == 1721; }, 5000));
    EXPECT_EQ(savedGeneral().value("lang").toString(), "en");
    EXPECT_TRUE(waitGone(dialog)) << "the restart hides and rejects the open dialog";
}

TEST_F(ApplicationSettings, SettingsUrlHandedOverOnTheGameChannelOpensTheDialog)
{
    ASSERT_TRUE(HVZULocalClient_Init());
    const QByteArray url = "hvzu://showconfig";
    EXPECT_TRUE(HVZULocalClient_PHCommand(url.constData(), url.size()));
    HVZULocalClient_Term();
    ASSERT_TRUE(waitUntil([&] { return app->configDialog() != nullptr; }, 5000));
    EXPECT_EQ(app->configDialog()->currentPageIndex(), 0) << "the page it names does not exist";
}
