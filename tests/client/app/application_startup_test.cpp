#include "apptestbed.h"

#include "client/app/application.h"
#include "client/app/qgifsplashscreen.h"
#include "client/records/userinfo.h"
#include "client/core/startupvalues.h"
#include "client/settings/configstore.h"
#include "client/signin/logindialog.h"
#include "client/webapi/webapicert.h"
#include "platform/os/registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using quarn::os::Registry;

namespace {

const QString kTirn7 = QStringLiteral("Software\\Halvorine\\Tirn7");

struct UpdateCase
{
    const char* name;
    const char* mainVersion; // nullptr: no value
    int forceTarget;
    const char* liveAnswer;  // what the patch API answers, were it asked
    bool updaterPresent;
    bool expectUpdate;
};

const char* const kLive121 = R"({"result":"0","value":{"live_version":121}})";
const char* const kLive999 = R"({"result":"0","value":{"live_version":999}})";

// Cases that must not ask the patch API get an answer that would ask for an update.
const UpdateCase kUpdateCases[] = {
    {"no_recorded_version_never_asks", nullptr, 0, kLive999, true, false},
    {"an_older_recorded_version_updates", "120", 0, kLive121, true, true},
    {"the_live_version_runs_on", "121", 0, kLive121, true, false},
    {"an_unreadable_answer_updates_when_the_updater_is_there", "121", 0, "down", true, true},
    {"an_unreadable_answer_runs_on_without_an_updater", "121", 0, "down", false, false},
    {"a_forced_target_above_the_recorded_one_updates", "150", 200, kLive121, true, true},
    {"a_forced_target_reached_runs_on_without_asking", "200", 200, "down", true, false},
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

class SelfUpdateCheck : public ::testing::TestWithParam<UpdateCase>
{
};

} // namespace

TEST_P(SelfUpdateCheck, DecidesExitCode1722BeforeTheMemberCanAct)
{
    const UpdateCase& c = GetParam();
    AppTestBed bed;
    bed.answerLocationQuestion();
    if (c.mainVersion)
        Registry::setString(HKEY_CURRENT_USER, registryRoot, QStringLiteral("main_version"), c.mainVersion);
    if (c.updaterPresent)
        bed.env.writeFile(QStringLiteral("program/hvzu_auto"), "#!/bin/sh\n");
    bed.startup.forceTargetVersion = c.forceTarget;
    const QJsonDocument json = QJsonDocument::fromJson(c.liveAnswer);
    QJsonObject answer{{"status", 200}};
    if (json.isObject())
        answer.insert("json", json.object());
    else
        answer.insert("text", QString::fromLatin1(c.liveAnswer));
    bed.platform->fixtures().setState("answers", QJsonObject{{"/apiv1/get_live_version", answer}});

    const std::unique_ptr<Application> app = bed.start();
    EXPECT_EQ(app->isQuitting(), c.expectUpdate);
    EXPECT_EQ(app->exitCode(), c.expectUpdate ? 1722 : 0);
    EXPECT_EQ(app->loginDialog() != nullptr, !c.expectUpdate);
    if (!c.expectUpdate) {
        EXPECT_FALSE(app->loginDialog()->windowIcon().isNull()) << "the sign-in window has the client's icon";
    }
    if (c.expectUpdate) {
        // The sign-in window may have been shown while the check ran, but it is gone by the
        // time the member could type into it.
        for (const QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    }
    ASSERT_TRUE(bed.platform->recorder().waitFor("usagelog", 1, 5000));
    EXPECT_EQ(bed.usageActions().value(0), "client.start");
}

INSTANTIATE_TEST_SUITE_P(ApplicationStartup, SelfUpdateCheck, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST(ApplicationStartup, LocationQuestionClosedEndsTheRunAndAsksAgainNextTime)
{
    AppTestBed bed;
    bed.boxes.push(0);
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_TRUE(app->isQuitting());
    EXPECT_EQ(app->exitCode(), 0);
    EXPECT_EQ(app->loginDialog(), nullptr);
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    const auto shown = QZupopupBox::TestScript::shown().first();
    EXPECT_EQ(shown.title, "Select location type");
    ASSERT_EQ(shown.buttons.size(), 2);
    EXPECT_EQ(shown.buttons[0].text, "private PC");
    EXPECT_TRUE(shown.buttons[0].accent);
    EXPECT_EQ(shown.buttons[1].id, 3);
    EXPECT_FALSE(Registry::string(HKEY_CURRENT_USER, registryRoot, "ConnTypeSel").has_value());
}

TEST(ApplicationStartup, PublicPcAnswerDropsSavedIdAndAutomaticSignIn)
{
    AppTestBed bed;
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));
    bed.boxes.push(3);
    const std::unique_ptr<Application> app = bed.start();
    ASSERT_NE(app->loginDialog(), nullptr) << "no automatic sign-in on a public PC";
    EXPECT_EQ(app->loginDialog()->idField()->text(), "");
    EXPECT_FALSE(app->loginDialog()->saveIdBox()->isEnabled());
    const conf::ConfigGeneral* general = Application::getConfig()->general();
    EXPECT_EQ(general->connectionType, 1);
    EXPECT_FALSE(general->saveId);
    EXPECT_FALSE(general->autologin);
    const std::optional<QString> stamp = Registry::string(HKEY_CURRENT_USER, registryRoot, "ConnTypeSel");
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp->size(), 14);
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/credentials/authorization"), 0);
}

TEST(ApplicationStartup, AutomaticSignInFromSavedSettingsReachesTheSession)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    EXPECT_EQ(app->loginDialog(), nullptr);
    ASSERT_TRUE(ready.wait(15000));
    EXPECT_TRUE(app->isSignedIn());
    ASSERT_NE(Application::getUserInfo(), nullptr);
    EXPECT_EQ(Application::getUserInfo()->getNickname(), "Demo Player");
    ASSERT_NE(Application::getMainWindow(), nullptr);
    EXPECT_TRUE(waitUntil([] { return Application::getMainWindow()->isVisible(); }));
    EXPECT_FALSE(app->splash() && app->splash()->isVisible()) << "the splash gives way to the main window";
    const auto sent = bed.platform->recorder().records("auth");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first().form.value("user_id"), "demo");
    EXPECT_EQ(sent.first().form.value("force_login"), "true");
}

TEST(ApplicationStartup, AutomaticSignInWithoutCredentialShowsDialogWithSavedId)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", QString());
    const std::unique_ptr<Application> app = bed.start();
    ASSERT_NE(app->loginDialog(), nullptr);
    EXPECT_EQ(app->loginDialog()->idField()->text(), "demo");
    EXPECT_EQ(app->loginDialog()->passwordField()->text(), "");
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/credentials/authorization"), 0);
}

TEST(ApplicationStartup, AFirstStartSpeaksTheDesktopsLanguageWithQtsOwnTextsAndFormats)
{
    struct Row
    {
        const char* locale;
        const char* language;
        const char* lookIn;
    };
    for (const Row& row : {Row{"C.UTF-8", "en", "Look in:"}, Row{"ko_KR.UTF-8", "ko", nullptr}}) {
        AppTestBed bed;
        bed.answerLocationQuestion();
        bed.env.setEnv("LC_ALL", row.locale);
        const std::unique_ptr<Application> app = bed.start();
        EXPECT_EQ(Application::getConfig()->general()->lang, row.language) << row.locale;
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        if (row.lookIn)
            EXPECT_EQ(lookIn, row.lookIn) << "English needs no translation";
        else
            EXPECT_NE(lookIn, "Look in:") << "Qt's own dialogs speak Korean too";
        EXPECT_EQ(QLocale().language(), row.language == QString("ko") ? QLocale::Korean : QLocale::English)
            << "times and dates follow the language";
    }
}

TEST(ApplicationStartup, RegistryLanguageOverridesOnlyTheLanguageAndServesOneSignIn)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    Registry::setString(HKEY_CURRENT_USER, kTirn7, "defaultLang", "en");
    bed.writeSettings(QJsonObject{{"lang", "ko"}, {"connectionType", 0}, {"saveId", true}, {"autologin", true}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    EXPECT_TRUE(app->isLanguageFromRegistry());
    EXPECT_EQ(Application::getConfig()->general()->lang, "en");
    EXPECT_TRUE(Application::getConfig()->general()->saveId) << "the settings file is still read";
    ASSERT_TRUE(ready.wait(15000)) << "the saved automatic sign-in still runs";
    EXPECT_FALSE(Registry::string(HKEY_CURRENT_USER, kTirn7, "defaultLang").has_value());
}

TEST(ApplicationStartup, GameDrivenSignInLeavesSavedAccountAlone)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.startup.protocolUrl = QStringLiteral("hvzu://run/11/1000001/hand-over");
    bed.startup.gameLoginRequested = true;
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    EXPECT_EQ(app->loginDialog(), nullptr);
    ASSERT_TRUE(ready.wait(15000));
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_FALSE(QFileInfo::exists(bed.env.programDir() + "/zuconf.json")) << "settings are not saved";
    EXPECT_FALSE(QFileInfo::exists(bed.env.programDir() + "/zu_log.dat"));
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/authorization"), 1);
}

struct RunCase
{
    const char* name;
    QString url;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedRunRequest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(MalformedRunRequest, FallsBackToTheSignInDialog)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.startup.protocolUrl = GetParam().url;
    bed.startup.gameLoginRequested = true;
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_NE(app->loginDialog(), nullptr);
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/authorization"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ApplicationStartup, MalformedRunRequest,
    ::testing::Values(RunCase{"letters_in_the_game_number", "hvzu://run/1x/1000001/hand-over"},
                      RunCase{"a_negative_member_number", "hvzu://run/11/-5/hand-over"},
                      RunCase{"no_code", "hvzu://run/11/1000001/"},
                      RunCase{"an_oversized_code",
                              "hvzu://run/11/1000001/" + QString(Application::kMaxAuthCodeLength + 1, 'a')}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(ApplicationStartup, RunRequestPartsAreParsedStrictly)
{
    const auto login = Application::parseGameLogin("HVZU://run/11/1000001/a/b");
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->gameNumber, "11");
    EXPECT_EQ(login->memberNo, "1000001");
    EXPECT_EQ(login->authCode, "a/b");
    EXPECT_FALSE(Application::parseGameLogin("hvzu://run/11").has_value());
}
