#include "settingsdialogfixture.h"

#include "languagereceiver.h"

#include "client/settingsdialog/configdirtychk.h"
#include "client/settingsdialog/configpagegeneral.h"
#include "client/settingsdialog/configpagenotification.h"
#include "platform/os/autostart.h"
#include "platform/os/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

using ConfigDialogTest = SettingsDialogFixture;

namespace {

ConfigPageGeneral* generalPage(ConfigDialog* dialog)
{
    return qobject_cast<ConfigPageGeneral*>(dialog->page(0));
}

ConfigPageNotification* notificationPage(ConfigDialog* dialog)
{
    return qobject_cast<ConfigPageNotification*>(dialog->page(1));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QString> runValue()
{
    return quarn::os::Registry::string(HKEY_CURRENT_USER, quarn::os::AutoStart::runKey(), "QUARN");
}

} // namespace

TEST_F(ConfigDialogTest, HoldsTheGeneralAndNotificationPagesInOrder)
{
    open();
    ASSERT_EQ(dialog->pageCount(), 2);
    EXPECT_NE(generalPage(dialog), nullptr);
    EXPECT_NE(notificationPage(dialog), nullptr);
    EXPECT_EQ(dialog->pageButton(0)->text(), "General");
    EXPECT_EQ(dialog->pageButton(1)->text(), "Notification");
    EXPECT_EQ(dialog->size(), QSize(540, 530));
    EXPECT_FALSE(dialog->page(0)->isDirty()) << "opening the dialog changes no control";
    EXPECT_FALSE(dialog->page(1)->isDirty());
}

TEST_F(ConfigDialogTest, AskedPageIsShownAndAPageThatDoesNotExistShowsTheFirst)
{
    struct Case { const char* description; int asked; int shown; };
    const Case cases[] = {
        {"the notification page", 1, 1},
        {"the general page", 0, 0},
        {"the page that \"showconfig\" asks for does not exist", 2, 0},
        {"a negative index", -1, 0},
    };
    open(1);
    for (const Case& c : cases) {
        dialog->setPageIndex(c.asked);
        EXPECT_EQ(dialog->currentPageIndex(), c.shown) << c.description;
        EXPECT_TRUE(dialog->pageButton(c.shown)->isChecked()) << c.description;
    }
}

TEST_F(ConfigDialogTest, OkWithNothingChangedWritesEveryFileAndTellsTheMessenger)
{
    store->setUserAccount("player1", "sealed-credential");
    store->general()->saveId = true;
    store->general()->autologin = true;
    open();
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
    EXPECT_EQ(messengerTold, 1);
    EXPECT_TRUE(QFileInfo::exists(mainFile()));
    EXPECT_TRUE(QFileInfo::exists(overlayFile()));
    EXPECT_EQ(savedSignIn(), qMakePair(QString("player1"), QString("sealed-credential")));
    EXPECT_EQ(savedSection("general")["lang"].toString(), "ko");
    EXPECT_EQ(savedSection("notification").size(), 16);
    EXPECT_TRUE(usageRecords().isEmpty()) << "pages that were not touched save nothing and send nothing";
}

TEST_F(ConfigDialogTest, CancelLeavesTheFilesAndTheNextDialogShowsTheStoredValues)
{
    ASSERT_TRUE(store->save(true));
    const QByteArray before = readAll(mainFile());
    open();
    generalPage(dialog)->autoStartBox()->setChecked(false);
    generalPage(dialog)->connectionBox()->setCurrentIndex(1);
    notificationPage(dialog)->soundBox()->setChecked(true);
    notificationPage(dialog)->likeBox()->setChecked(false);
    ASSERT_TRUE(pressAndWaitClosed(dialog->cancelButton()));

    EXPECT_EQ(readAll(mainFile()), before);
    EXPECT_EQ(messengerTold, 0);
    EXPECT_TRUE(store->general()->startup);
    EXPECT_EQ(store->general()->connectionType, 0);
    EXPECT_FALSE(store->noti()->notiSound);
    EXPECT_TRUE(store->noti()->notiLike);

    open();
    EXPECT_TRUE(generalPage(dialog)->autoStartBox()->isChecked());
    EXPECT_EQ(generalPage(dialog)->connectionBox()->currentData().toInt(), 0);
    EXPECT_FALSE(notificationPage(dialog)->soundBox()->isChecked());
    EXPECT_TRUE(notificationPage(dialog)->likeBox()->isChecked());
    EXPECT_TRUE(usageRecords().isEmpty());
}

TEST_F(ConfigDialogTest, OkKeepsOnlyTheSavedSignInTheSettingsAllow)
{
    struct Case
    {
        const char* description;
        int connectionType;
        bool saveId;
        bool autologin;
        bool webLogin;
        QString id;
        QString credential;
    };
    const Case cases[] = {
        {"a private PC with both switches keeps id and credential", 0, true, true, false, "player1", "sealed"},
        {"a private PC saving the id only keeps no credential", 0, true, false, false, "player1", ""},
        {"a private PC saving nothing keeps nothing", 0, false, false, false, "", ""},
        {"a public PC keeps nothing whatever the switches say", 1, true, true, false, "", ""},
        {"another public-PC value keeps nothing either", 7, true, true, false, "", ""},
        {"a sign-in handed over by a game leaves the saved pair alone", 1, false, false, true, "old-id", "old-sealed"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoginFile::write(credentialFile(), "old-id", "old-sealed"));
        store->user()->id = "old-id";
        store->user()->credential = "old-sealed";
        store->setUserAccount("player1", "sealed");
        store->general()->connectionType = c.connectionType;
        store->general()->saveId = c.saveId;
        store->general()->autologin = c.autologin;
        startup.webLoginFlag = c.webLogin;
        open();
        ASSERT_TRUE(pressAndWaitClosed(dialog->okButton())) << c.description;
        EXPECT_EQ(savedSignIn(), qMakePair(c.id, c.credential)) << c.description;
    }
}

TEST_F(ConfigDialogTest, ChoosingAPublicPcOnThePageSavesNeitherIdNorCredential)
{
    store->general()->saveId = true;
    store->general()->autologin = true;
    store->setUserAccount("player1", "sealed");
    open();
    ConfigPageGeneral* page = generalPage(dialog);
    page->connectionBox()->setCurrentIndex(page->connectionBox()->findData(1));
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));

    EXPECT_EQ(savedSection("general")["connectionType"].toInt(), 1);
    EXPECT_FALSE(savedSection("general")["saveId"].toBool());
    EXPECT_FALSE(savedSection("general")["autologin"].toBool());
    EXPECT_EQ(savedSignIn(), qMakePair(QString(), QString()));
    const QList<QJsonObject> records = usageRecords();
    ASSERT_EQ(codesOf(records), QStringList{"set.common"});
    EXPECT_EQ(records.first()["action_info"].toObject(),
              (QJsonObject{{"com_startup", true}, {"com_saveId", false}, {"com_autoLogin", false},
                           {"com_connectionType", 1}}));
}

TEST_F(ConfigDialogTest, ConfirmedLanguageChangeSavesFirstThenAsksTheApplicationToRestart)
{
    LanguageReceiver application;
    CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
    open();
    QComboBox* language = generalPage(dialog)->languageBox();
    language->setCurrentIndex(language->findData("en"));
    QZupopupBox::TestScript::push(1);
    dialog->okButton()->click();

    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    const auto box = QZupopupBox::TestScript::shown().first();
    EXPECT_EQ(box.title, "Restart");
    EXPECT_EQ(box.message, "You need to restart QUARN to apply these changes. Do you want to exit now?");
    ASSERT_EQ(box.buttons.size(), 2);
    EXPECT_EQ(box.buttons[0].id, 1);
    EXPECT_TRUE(box.buttons[0].accent);
    EXPECT_EQ(savedSection("general")["lang"].toString(), "en") << "the settings are saved before the restart";
    EXPECT_EQ(messengerTold, 1);
    EXPECT_TRUE(application.requests.isEmpty()) << "the restart waits until the OK handling has returned";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !application.requests.isEmpty(); }, 2000));
    EXPECT_EQ(application.requests, QStringList{"en"});
    QTest::qWait(50);
    EXPECT_FALSE(dialog.isNull()) << "the dialog stays until the client restarts";
    CommandFacade::Instance().unregisterObject("QtSingleApplication");
}

TEST_F(ConfigDialogTest, DeclinedLanguageChangeOnlySaves)
{
    LanguageReceiver application;
    CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
    store->general()->lang = "EN";
    open();
    EXPECT_EQ(generalPage(dialog)->languageBox()->currentData().toString(), "en")
        << "the stored language is found without regard to case";
    generalPage(dialog)->autoStartBox()->setChecked(false);
    QZupopupBox::TestScript::push(0);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));

    EXPECT_EQ(QZupopupBox::TestScript::shown().size(), 1) << "\"en\" differs from \"EN\" as text";
    EXPECT_EQ(savedSection("general")["lang"].toString(), "en");
    QTest::qWait(50);
    EXPECT_TRUE(application.requests.isEmpty());
    CommandFacade::Instance().unregisterObject("QtSingleApplication");
}

TEST_F(ConfigDialogTest, StartUpSwitchWritesAndRemovesBothStartUpEntries)
{
    const QString entry = env.configHome() + "/autostart/QUARN.desktop";
    const QString program = env.programDir() + "/hvzu_auto";

    open();
    EXPECT_EQ(runValue(), '"' + program + '"') << "opening the dialog puts the entry in step with the setting";
    EXPECT_TRUE(readAll(entry).contains("Exec=\"" + program.toUtf8() + "\"\n"));

    generalPage(dialog)->autoStartBox()->setChecked(false);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));
    EXPECT_FALSE(savedSection("general")["startup"].toBool());
    EXPECT_FALSE(runValue().has_value());
    EXPECT_FALSE(QFileInfo::exists(entry));

    open();
    generalPage(dialog)->autoStartBox()->setChecked(true);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));
    EXPECT_TRUE(savedSection("general")["startup"].toBool());
    EXPECT_EQ(runValue(), '"' + program + '"');
    EXPECT_TRUE(QFileInfo::exists(entry));

    quarn::os::Registry::deleteValue(HKEY_CURRENT_USER, quarn::os::AutoStart::runKey(), "QUARN");
    QFile::remove(entry);
    open();
    ASSERT_TRUE(pressAndWaitClosed(dialog->cancelButton()));
    EXPECT_EQ(runValue(), '"' + program + '"') << "entries removed by hand come back while the switch is on";
    EXPECT_TRUE(QFileInfo::exists(entry));
}

TEST_F(ConfigDialogTest, NotificationChangeSendsTheAlarmRecordAndOneBoxSetsBothTagNotices)
{
    store->noti()->notiReplyTag = false;
    store->noti()->notiLike = false;
    open(1);
    ConfigPageNotification* page = notificationPage(dialog);
    EXPECT_TRUE(page->tagBox()->isChecked()) << "the post-tag notice decides what the box shows";
    page->soundBox()->setChecked(true);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));

    const QList<QJsonObject> records = usageRecords();
    ASSERT_EQ(codesOf(records), QStringList{"set.alarm"});
    EXPECT_EQ(records.first()["action_info"].toObject(),
              (QJsonObject{{"alarm_notiSound", true}, {"alarm_notiFollow", true}, {"alarm_notiComment", true},
                           {"alarm_notiLike", false}, {"alarm_notiSharePost", true}, {"alarm_notiPostTag", true},
                           {"alarm_notiReplyTag", true}, {"alarm_notiFriendRequest", true},
                           {"alarm_notiFriendRequestIsAccepted", true}}));
    EXPECT_TRUE(savedSection("notification")["notiReplyTag"].toBool());
    EXPECT_TRUE(savedSection("notification")["notiSound"].toBool());
    EXPECT_TRUE(savedSection("notification")["dontDisturbFullScreen"].toBool()) << "members without a box keep their value";
}

TEST_F(ConfigDialogTest, ToggledBackBoxStillCountsAsAChange)
{
    open(1);
    QCheckBox* follow = notificationPage(dialog)->followBox();
    follow->setChecked(false);
    follow->setChecked(true);
    ASSERT_TRUE(pressAndWaitClosed(dialog->okButton()));
    const QList<QJsonObject> records = usageRecords();
    ASSERT_EQ(codesOf(records), QStringList{"set.alarm"});
    EXPECT_TRUE(records.first()["action_info"].toObject()["alarm_notiFollow"].toBool());
}

TEST_F(ConfigDialogTest, OnlyTheTitleBarMovesTheWindow)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    const auto dragBy = [this](QWidget* pressed, const QPoint& delta) {
        const QPoint start = pressed->rect().center();
        QTest::mousePress(pressed, Qt::LeftButton, {}, start);
        const QPoint global = pressed->mapToGlobal(start) + delta;
        QMouseEvent move(QEvent::MouseMove, dialog->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(dialog.data(), &move);
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, start);
    };
    const QPoint before = dialog->pos();
    dragBy(dialog->pageButton(1), QPoint(40, 30));
    EXPECT_EQ(dialog->pos(), before) << "a press on a page button never drags";
    dragBy(dialog->titleLabel(), QPoint(40, 30));
    EXPECT_EQ(dialog->pos(), before + QPoint(40, 30));
}
