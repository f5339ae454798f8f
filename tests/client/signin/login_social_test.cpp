#include "apptestbed.h"

#include "client/app/application.h"
#include "client/records/userinfo.h"
#include "client/signin/logindialog.h"
#include "client/signin/snswebdialog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/snsauthsession.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct ProviderCase
{
    const char* name;
    const char* buttonSlot;
    const char* accountField;
    const char* path;
    const char* authorizePath;
    const char* tokenPath;
};

void PrintTo(const ProviderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocialSignIn : public ::testing::TestWithParam<ProviderCase>
{
};

QString verifierChallenge(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

// The whole road through the provider stand-in: the web view loads the authorization answer,
// the page is checked, the code is swapped with the verifier and the platform signs in.
TEST_P(SocialSignIn, ReachesTheSessionThroughTheProviderPages)
{
    const ProviderCase& c = GetParam();
    AppTestBed bed;
    QJsonObject member = demoAccount();
    member.insert(c.accountField, "provider-token-of-demo");
    bed.writeAccounts({member});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    ASSERT_TRUE(QMetaObject::invokeMethod(app->loginDialog(), c.buttonSlot));
    ASSERT_TRUE(ready.wait(30000));
    EXPECT_TRUE(app->isSignedIn());
    ASSERT_NE(Application::getUserInfo(), nullptr);
    EXPECT_EQ(Application::getUserInfo()->getNickname(), "Demo Player");
    EXPECT_TRUE(waitUntil([] { return SnsWebDialog::current() == nullptr; })) << "the web window is released";

    QString challenge;
    QString verifier;
    QString state;
    for (const auto& record : bed.platform->recorder().records("sns")) {
        if (record.path == c.authorizePath) {
            challenge = record.query.value("code_challenge");
            state = record.query.value("state");
            EXPECT_EQ(record.query.value("code_challenge_method"), "S256");
        }
        if (record.path == c.tokenPath)
            verifier = record.form.value("code_verifier");
    }
    EXPECT_FALSE(state.isEmpty());
    ASSERT_FALSE(verifier.isEmpty());
    EXPECT_EQ(verifierChallenge(verifier), challenge);
    int successes = 0;
    for (const QJsonObject& record : bed.usageRecords("login.success"))
        successes += record.value("action_info").toObject().value("path").toString() == c.path ? 1 : 0;
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(bed.usageRecords("login.success").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(SignIn, SocialSignIn,
                         ::testing::Values(ProviderCase{"google", "onGoogleplus", "google_token", "google",
                                                        "/o/oauth2/v2/auth", "/oauth2/v4/token"},
                                           ProviderCase{"facebook", "onFacebook", "facebook_token", "facebook",
                                                        "/dialog/oauth", "/oauth/access_token"}),
                         [](const ::testing::TestParamInfo<ProviderCase>& info) { return std::string(info.param.name); });

TEST(SignIn, FacebookAccountWithoutSubscriptionOffersFacebookRegistration)
{
    AppTestBed bed;
    OpenedPages pages;
    QJsonObject member = demoAccount();
    member.insert("facebook_token", "fb-token");
    member.insert("status", "notSubscribed");
    bed.writeAccounts({member});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    bed.boxes.push(2);
    ASSERT_TRUE(QMetaObject::invokeMethod(app->loginDialog(), "onFacebook"));
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }, 30000));
    const auto shown = QZupopupBox::TestScript::shown().first();
    ASSERT_EQ(shown.buttons.size(), 1);
    EXPECT_EQ(shown.buttons[0].text, "Sign up with your Facebook account");
    ASSERT_EQ(pages.urls.size(), 1);
    EXPECT_EQ(pages.urls[0], QUrl(serviceEnvironment().memberSnsRegisterUrl + "FB&from=launcher"));
    EXPECT_NE(app->loginDialog(), nullptr);
}

TEST(SignIn, AProviderRefusingWithoutRedirectShowsTheNetworkErrorBox)
{
    AppTestBed bed;
    // The provider knows no account of this platform and refuses without a redirect.
    QJsonObject member = demoAccount();
    member.remove("google_token");
    bed.writeAccounts({member});
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    bed.boxes.push(1);
    ASSERT_TRUE(QMetaObject::invokeMethod(app->loginDialog(), "onGoogleplus"));
    ASSERT_TRUE(waitUntil([] { return !QZupopupBox::TestScript::shown().isEmpty(); }, 30000));
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().title, "Network Error");
    EXPECT_NE(app->loginDialog(), nullptr);
}

TEST(SignIn, ClosingTheProviderWindowLeavesTheDialogUsable)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    // The window is closed by the user as soon as it shows, before any page is checked.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (SnsWebDialog* dialog = SnsWebDialog::current())
            dialog->reject();
    });
    closer.start(0);
    ASSERT_TRUE(QMetaObject::invokeMethod(app->loginDialog(), "onGoogleplus"));
    ASSERT_TRUE(waitUntil([&] { return bed.requestCount("sns", "/o/oauth2/v2/auth") == 1; }));
    EXPECT_TRUE(waitUntil([] { return SnsWebDialog::current() == nullptr; }));
    closer.stop();
    EXPECT_FALSE(app->isSignedIn());
    ASSERT_NE(app->loginDialog(), nullptr);
    EXPECT_TRUE(app->loginDialog()->signInButton()->isEnabled());
}

// What a page must show before its code is used.
TEST(SignIn, ProviderPagesAreCheckedForOriginAndState)
{
    AppTestBed bed;
    const ServiceEnvironment& e = serviceEnvironment();
    const SnsAuthSession google("GP");
    const SnsAuthSession facebook("FB");
    const QUrl googlePage(QUrl(e.googleAuthUrl).resolved(QUrl("/o/oauth2/approval")));
    const QString success = e.facebookLoginSuccessUrl;
    const struct
    {
        const char* name;
        const SnsAuthSession& session;
        QUrl page;
        QString title;
        QString expected;
    } cases[] = {
        {"google answer with its state", google, googlePage, "Success state=" + google.state() + "&code=C1",
         "Success code=C1"},
        {"google answer in lower case is ignored", google, googlePage, "success state=" + google.state() + "&code=C1", ""},
        {"google answer of another road is ignored", google, googlePage, "Success state=" + facebook.state() + "&code=C1",
         ""},
        {"google answer without state is ignored", google, googlePage, "Success code=C1", ""},
        {"google title on a foreign site is ignored", google, QUrl("https://evil.example/o/oauth2/approval"),
         "Success state=" + google.state() + "&code=C1", ""},
        {"facebook success page with code and state", facebook, QUrl(success + "?code=F1&state=" + facebook.state()),
         "", success + "?code=F1"},
        {"facebook refusal ends the road with its reason", facebook,
         QUrl(success + "?error=access_denied&state=" + facebook.state()), "", success + "?code=access_denied"},
        {"facebook success page without a query is ignored", facebook, QUrl(success), "", ""},
        {"facebook page on a foreign site is ignored", facebook,
         QUrl("https://evil.example/connect/login_success.html?code=F1&state=" + facebook.state()), "", ""},
        {"facebook answer of another road is ignored", facebook, QUrl(success + "?code=F1&state=" + google.state()), "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.session.pageText(c.page, c.title), c.expected);
    }
    EXPECT_NE(google.state(), facebook.state());
    EXPECT_GE(google.codeVerifier().size(), 43);
}
