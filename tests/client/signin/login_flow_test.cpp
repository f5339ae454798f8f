#include "apptestbed.h"

#include "client/app/application.h"
#include "client/app/qgifsplashscreen.h"
#include "client/records/userinfo.h"
#include "client/core/startupvalues.h"
#include "client/settings/configstore.h"
#include "client/signin/logindialog.h"
#include "client/signin/otpdialog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/advancepushbutton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QJsonObject account(const QString& id, QJsonObject extra = {})
{
    QJsonObject a{{"user_id", id}, {"password", "pw-" + id}, {"member_no", 2000 + id.size()}, {"nickname", id}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// Types into the dialog and presses "Sign In".
void signIn(LoginDialog* dialog, const QString& id, const QString& password, bool saveId = false)
{
    ASSERT_NE(dialog, nullptr);
    dialog->idField()->setText(id);
    dialog->passwordField()->clear();
    QTest::keyClicks(dialog->passwordField(), password);
    dialog->saveIdBox()->setChecked(saveId);
    QTest::mouseClick(dialog->signInButton(), Qt::LeftButton);
}

struct FailureCase
{
    const char* name;
    QJsonObject extra;     // account fields that make the refusal
    int code;
    const char* title;     // nullptr: no box
    const char* message;
    QList<int> buttonIds;
    const char* accent;
    int answer;
    QString page;          // field of the environment table plus what follows; empty: none
    bool saveId;
};

const ServiceEnvironment& env()
{
    return serviceEnvironment();
}

std::vector<FailureCase> failureCases()
{
    return {
        {"dormant_opens_the_login_page_however_closed", {{"status", "dormant"}}, 550, "Failed to Login.", "Sleep account.",
         {1}, "Confirm", 0, "login", false},
        {"blocked_opens_the_block_page_with_the_saved_id", {{"status", "blocked"}}, 551, "Failed to Login.",
         "The account was blocked. Please confirm the sanction history.", {2, 0}, "Confirm", 2, "block:x", true},
        {"blocked_without_save_id_appends_nothing", {{"status", "blocked"}}, 551, "Failed to Login.",
         "The account was blocked. Please confirm the sanction history.", {2, 0}, "Confirm", 2, "block:", false},
        {"protected_cancelled_opens_nothing", {{"status", "protected"}}, 552, "ID protection",
         "You have entered the incorrect password more than 10 times. Please deactivate the ID protection and try again",
         {2, 0}, "Deactivate Protection", 0, "", false},
        {"code_585_is_the_protection_box", {{"failCode", 585}}, 585, "ID protection",
         "You have entered the incorrect password more than 10 times. Please deactivate the ID protection and try again",
         {2, 0}, "Deactivate Protection", 2, "block:", false},
        {"ip_denied_offers_the_customer_center", {{"status", "ipDenied"}}, 553, "Failed to Login.",
         "This IP address is not allowed for access.", {2, 1}, "Customer Center", 2, "support", false},
        {"country_denied_ok_opens_nothing", {{"status", "countryDenied"}}, 554, "Failed to Login.",
         "This country is not allowed an access.", {2, 1}, "Customer Center", 1, "", false},
        {"sign_in_refused_only_confirms", {{"status", "signInRefused"}}, 568, "Failed to Login.",
         "Failed to get right to login.\nPlease Retry.", {1}, "Confirm", 1, "", false},
        {"unverified_email_opens_the_login_page_on_its_button", {{"status", "emailUnverified"}}, 569,
         "Failed to Login.", "Email verification is required.", {2, 0}, "EMail verification", 2, "login", false},
        {"unverified_email_cancelled_opens_nothing", {{"status", "emailUnverified"}}, 569, "Failed to Login.",
         "Email verification is required.", {2, 0}, "EMail verification", 0, "", false},
        {"withdrawing_opens_the_withdraw_cancel_page", {{"status", "withdrawing"}}, 572, "Failed to Login.",
         "Your ID is now proceeding withdraw of the membership.", {1}, "Confirm", 0, "withdraw", false},
        {"withdrawn_opens_nothing", {{"status", "withdrawn"}}, 610, "Failed to Login.",
         "Your ID is now proceeding withdraw of the membership.", {1}, "Confirm", 1, "", false},
        {"not_subscribed_offers_google_registration", {{"status", "notSubscribed"}}, 602, "Login fail",
         "There is no quarn subscription information.\nAgree to Terms, please login again.", {2},
         "Sign up with your Google+ account", 2, "sns:GP", false},
        {"mobile_password_opens_the_login_page", {{"status", "mobilePassword"}}, 701, "Failed to Login.",
         "QUARN Mobile not change password.", {1}, "Confirm", 1, "login", false},
        {"terms_not_agreed_opens_the_login_page", {{"status", "termsNotAgreed"}}, 900, "Failed to Login.",
         "Not agree to term.", {1}, "Confirm", 0, "login", false},
        {"login_refused_shows_no_box", {{"status", "loginRefused"}}, 590, nullptr, nullptr, {}, nullptr, 0, "", false},
        {"wrong_password_asks_to_check", {{"password", "something-else"}}, 560, "Failed to Login.",
         "Please check your ID or password.", {1}, "Confirm", 1, "", false},
    };
}

QString expectedPage(const QString& rule, const QString& savedId)
{
    if (rule.isEmpty())
        return {};
    if (rule == "login")
        return env().memberLoginUrl;
    if (rule == "support")
        return env().supportUrl;
    if (rule == "withdraw")
        return env().memberWithdrawCancelUrl;
    if (rule.startsWith("block:"))
        return env().memberBlockUrl + savedId;
    if (rule.startsWith("sns:"))
        return env().memberSnsRegisterUrl + rule.mid(4) + "&from=launcher";
    return rule;
}

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SignInFailure : public ::testing::TestWithParam<FailureCase>
{
};

} // namespace

TEST_P(SignInFailure, ShowsItsBoxOpensItsPageAndReturnsToTheDialog)
{
    const FailureCase& c = GetParam();
    AppTestBed bed;
    OpenedPages pages;
    const QString id = "user" + QString::number(c.code);
    bed.writeAccounts({account(id, c.extra)});
    bed.answerLocationQuestion();
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", c.saveId}});
    const std::unique_ptr<Application> app = bed.start();
    if (c.title)
        bed.boxes.push(c.answer);
    signIn(app->loginDialog(), id, "pw-" + id, c.saveId);

    ASSERT_TRUE(waitUntil([&] { return !bed.usageRecords("login.fail").isEmpty(); }));
    const QJsonObject failInfo = bed.usageRecords("login.fail").first().value("action_info").toObject();
    EXPECT_EQ(failInfo.value("error_code").toInt(), c.code);
    EXPECT_EQ(failInfo.value("path").toString(), "quarn");

    const auto shown = QZupopupBox::TestScript::shown();
    if (!c.title) {
        EXPECT_TRUE(shown.isEmpty());
    } else {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_TRUE(shown[0].warning);
        QList<int> ids;
        QString accent;
        for (const auto& b : shown[0].buttons) {
            ids << b.id;
            if (b.accent)
                accent = b.text;
        }
        EXPECT_EQ(ids, c.buttonIds);
        EXPECT_EQ(accent, c.accent);
    }
    const QString page = expectedPage(c.page, c.saveId ? id : QString());
    if (page.isEmpty()) {
        EXPECT_TRUE(pages.urls.isEmpty()) << qPrintable(pages.urls.value(0).toString());
    } else {
        ASSERT_EQ(pages.urls.size(), 1);
        EXPECT_EQ(pages.urls[0], QUrl(page));
    }

    ASSERT_NE(app->loginDialog(), nullptr) << "the dialog comes back";
    EXPECT_TRUE(app->loginDialog()->signInButton()->isEnabled());
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(Application::getUserInfo(), nullptr);
    QString savedId;
    QString savedCredential;
    Application::getConfig()->getUserAccount(savedId, savedCredential);
    EXPECT_EQ(savedId, c.saveId ? id : QString());
    EXPECT_TRUE(savedCredential.isEmpty()) << "a failure drops the credential";
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/common/expire"), 0) << "no token, nothing to end";
}

INSTANTIATE_TEST_SUITE_P(SignIn, SignInFailure, ::testing::ValuesIn(failureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(SignIn, UnreadableReplyShowsTheNetworkErrorBox)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.platform->fixtures().setState(
        "answers", QJsonObject{{"/v1.0/credentials/authorization", QJsonObject{{"status", 502}, {"text", "gateway"}}}});
    const std::unique_ptr<Application> app = bed.start();
    bed.boxes.push(1);
    signIn(app->loginDialog(), "demo", "demo");
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }));
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].title, "Network Error");
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "Failed to connect. Check the network connection.");
    EXPECT_NE(app->loginDialog(), nullptr);
}

TEST(SignIn, SuccessSavesTheChosenAccountAndStartsTheSession)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    LoginDialog* dialog = app->loginDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->idField()->setText("demo");
    QTest::keyClicks(dialog->passwordField(), "demo");
    dialog->saveIdBox()->setChecked(true);
    dialog->keepSignedInBox()->setChecked(true);
    QTest::mouseClick(dialog->signInButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->busyOverlay()->isVisible()) << "greyed out while the request runs";
    ASSERT_TRUE(ready.wait(15000));

    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(app->loginDialog(), nullptr);
    ASSERT_NE(Application::getUserInfo(), nullptr);
    EXPECT_EQ(Application::getUserInfo()->getNickname(), "Demo Player");
    ASSERT_NE(Application::getMainWindow(), nullptr);
    EXPECT_TRUE(waitUntil([] { return Application::getMainWindow()->isVisible(); }));
    EXPECT_FALSE(app->splash() && app->splash()->isVisible()) << "the splash gives way to the main window";
    QString id;
    QString credential;
    ASSERT_TRUE(WebapiCert::readCredentialFile(bed.env.programDir() + "/zu_log.dat", &id, &credential));
    EXPECT_EQ(id, "demo");
    EXPECT_EQ(WebapiCert::decryptPassword(credential), "demo");
    const QStringList actions = bed.usageActions();
    EXPECT_TRUE(actions.contains("login.try"));
    EXPECT_TRUE(actions.contains("login.success"));

    // Signing out ends the server session and offers the saved id again.
    app->logoutMainwnd();
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/common/expire"), 1);
    EXPECT_FALSE(app->isSignedIn());
    ASSERT_NE(app->loginDialog(), nullptr);
    EXPECT_EQ(app->loginDialog()->idField()->text(), "demo");
    EXPECT_EQ(app->loginDialog()->passwordField()->text(), "");
}

TEST(SignIn, ReplacingTheUserRecordOnASecondSignInKeepsOneRecord)
{
    AppTestBed bed;
    bed.writeAccounts({demoAccount(), account("second")});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    signIn(app->loginDialog(), "demo", "demo");
    ASSERT_TRUE(ready.wait(15000));
    app->logoutMainwnd();
    signIn(app->loginDialog(), "second", "pw-second");
    ASSERT_TRUE(ready.wait(15000));
    ASSERT_NE(Application::getUserInfo(), nullptr);
    EXPECT_EQ(Application::getUserInfo()->getNickname(), "second");
}

TEST(SignIn, OneTimePasswordRoadKeepsItsSessionThroughAWrongNumber)
{
    AppTestBed bed;
    bed.writeAccounts({account("guarded", {{"otp", "246810"}})});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    signIn(app->loginDialog(), "guarded", "pw-guarded");
    ASSERT_TRUE(waitUntil([&] { return app->otpDialog() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return app->loginDialog() == nullptr; }));
    EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty()) << "910 shows no box";
    OTPDialog* otp = app->otpDialog();
    const QString session = otp->session();
    EXPECT_FALSE(session.isEmpty());

    // 912: a wrong number keeps the dialog, cleared and enabled, with its first session.
    bed.boxes.push(1);
    QTest::keyClicks(otp->otpField(), "111111");
    QTest::mouseClick(otp->authenticateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }));
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "Invalid OTP number.");
    ASSERT_EQ(app->otpDialog(), otp);
    EXPECT_EQ(otp->otpField()->text(), "");
    EXPECT_TRUE(otp->authenticateButton()->isEnabled());
    EXPECT_EQ(otp->session(), session);

    QTest::keyClicks(otp->otpField(), "246810");
    QTest::mouseClick(otp->authenticateButton(), Qt::LeftButton);
    ASSERT_TRUE(ready.wait(15000));
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_TRUE(waitUntil([&] { return app->otpDialog() == nullptr; }));
    const auto sent = bed.platform->recorder().records("auth");
    EXPECT_EQ(sent.last().form.value("session"), session);
}

TEST(SignIn, ExpiredOneTimePasswordSessionGoesBackToTheDialog)
{
    AppTestBed bed;
    bed.writeAccounts({account("guarded", {{"otp", "246810"}})});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    signIn(app->loginDialog(), "guarded", "pw-guarded");
    ASSERT_TRUE(waitUntil([&] { return app->otpDialog() != nullptr; }));
    bed.platform->fixtures().setState("otpSessions", QJsonObject());
    bed.boxes.push(1);
    QTest::keyClicks(app->otpDialog()->otpField(), "246810");
    QTest::mouseClick(app->otpDialog()->authenticateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }));
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].title, "Expiration of OTP Session.");
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "OTP session is expired.");
    EXPECT_TRUE(waitUntil([&] { return app->otpDialog() == nullptr; }));
    ASSERT_NE(app->loginDialog(), nullptr);
    EXPECT_EQ(app->loginDialog()->passwordField()->text(), "");
}

TEST(SignIn, ClosingTheOneTimePasswordDialogReturnsToSignInWithoutQuitting)
{
    AppTestBed bed;
    bed.writeAccounts({account("guarded", {{"otp", "246810"}})});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    signIn(app->loginDialog(), "guarded", "pw-guarded");
    ASSERT_TRUE(waitUntil([&] { return app->otpDialog() != nullptr; }));
    app->otpDialog()->reject();
    EXPECT_EQ(app->otpDialog(), nullptr);
    EXPECT_NE(app->loginDialog(), nullptr);
    EXPECT_FALSE(app->isQuitting());
}

TEST(SignIn, OneTimePasswordRequestWithoutSessionShowsTheDialogAgain)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.platform->fixtures().setState(
        "answers", QJsonObject{{"/v1.0/credentials/authorization", QJsonObject{{"json", QJsonObject{{"result", "910"}}}}}});
    const std::unique_ptr<Application> app = bed.start();
    signIn(app->loginDialog(), "demo", "demo");
    ASSERT_TRUE(waitUntil([&] { return !bed.usageRecords("login.fail").isEmpty(); }));
    EXPECT_EQ(app->otpDialog(), nullptr);
    EXPECT_NE(app->loginDialog(), nullptr);
    EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty());
}

TEST(SignIn, ClosingTheSignInDialogQuits)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    app->loginDialog()->reject();
    EXPECT_TRUE(app->isQuitting());
}

TEST(SignIn, ForcedSignOutNoticeFollowsOnTheNextDialog)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    signIn(app->loginDialog(), "demo", "demo");
    ASSERT_TRUE(ready.wait(15000));
    bed.boxes.push(1);
    app->kickUserFromMessenger();
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }));
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].title, "Duplicated Login");
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "Current ID is already logged in.");
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/common/expire"), 0) << "the server ended it already";
}

TEST(SignIn, GameHandOverForAnotherMemberLeavesTheSessionAlone)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    signIn(app->loginDialog(), "demo", "demo");
    ASSERT_TRUE(ready.wait(15000));
    bed.boxes.push(1);
    emit app->signalLoginAuthCode("11", "999", "hand-over", true);
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "Another user logged in.\nRetry after logout.");
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/authorization"), 0);
}
