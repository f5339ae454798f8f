#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"

#include "platform/hvencrypt/hvencrypt.h"

#include "textreceiver.h"
#include "webplatformfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString kAwkwardPassword = QString::fromUtf8("a&b=c+d%25 é");

QJsonObject account(const QString& userId, const QString& password, int memberNo, const QJsonObject& extra = {})
{
    QJsonObject a{{"user_id", userId}, {"password", password}, {"member_no", memberNo}, {"nickname", userId}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

} // namespace

class WebapiCertTest : public WebPlatformFixture
{
protected:
    void SetUp() override
    {
        WebPlatformFixture::SetUp();
        forgetPublicIp();
        platform->fixtures().setState("publicIp", "192.0.2.10");
        writeFixture("accounts.json",
                     QJsonObject{{"accounts", QJsonArray{
                         account("alice", kAwkwardPassword, 1001),
                         account("brief", "pw", 1002, {{"tokenLifetime", 601}}),
                         account("otpuser", "pw", 1003, {{"otp", "123456"}}),
                         account("gamer", "pw", 1004, {{"authorization_codes", QJsonArray{"code-1"}}}),
                         account("social", "pw", 1005, {{"google_token", "g-token"}, {"facebook_token", "f-token"}}),
                     }}});
        cert = std::make_unique<WebapiCert>();
    }
    void TearDown() override
    {
        cert.reset();
        forgetPublicIp();
        WebPlatformFixture::TearDown();
    }

    // Signs in and waits for the reply.
    QString signIn(const QString& userId, const QString& password)
    {
        TextReceiver receiver;
        QSignalSpy spy(&receiver, &TextReceiver::received);
        cert->login(&receiver, "onResult", userId, WebapiCert::encryptPassword(password), true);
        EXPECT_TRUE(spy.wait(10000));
        return receiver.results.value(0);
    }

    QList<testplatform::RecordedRequest> authRequests(const QString& path) const
    {
        QList<testplatform::RecordedRequest> matching;
        for (const auto& request : platform->recorder().records("auth")) {
            if (request.path == path)
                matching.append(request);
        }
        return matching;
    }

    // Until the next answer() or noAnswers(), the path gets this reply instead of the service's.
    void answer(const QString& path, const QJsonObject& json)
    {
        platform->fixtures().setState("answers", QJsonObject{{path, QJsonObject{{"json", json}}}});
    }
    void noAnswers() { platform->fixtures().setState("answers", QJsonObject()); }

    std::unique_ptr<WebapiCert> cert;
};

TEST_F(WebapiCertTest, SignInSendsEveryFieldAndTheAwkwardPasswordArrivesIntactOverHttps)
{
    const QString reply = signIn("alice", kAwkwardPassword);
    EXPECT_EQ(getResultCode(reply), 0) << qPrintable(reply);

    const auto sent = authRequests("/v1.0/credentials/authorization");
    ASSERT_EQ(sent.size(), 1);
    const auto& form = sent[0].form;
    EXPECT_EQ(form.keys(), (QStringList{"application_key", "application_secret", "force_login", "ip", "properties",
                                        "user_id", "user_pwd"}));
    EXPECT_EQ(form["user_id"], "alice");
    EXPECT_EQ(form["application_key"], serviceEnvironment().launcherAppKey);
    EXPECT_EQ(form["application_secret"], serviceEnvironment().launcherAppSecret);
    EXPECT_EQ(form["force_login"], "true");
    EXPECT_EQ(form["ip"], "192.0.2.10");
    EXPECT_EQ(form["properties"].size(), 178);
    EXPECT_TRUE(form["properties"].contains("\"withdraw_requet_dt\""));
    std::string password;
    ASSERT_TRUE(DecryptAES(form["user_pwd"].toStdString(), serviceEnvironment().passwordKey.toStdString(), password));
    EXPECT_EQ(QString::fromStdString(password), kAwkwardPassword);

    QString access, refresh;
    int expireIn = 0;
    cert->getToken(access, refresh, expireIn);
    EXPECT_FALSE(access.isEmpty());
    EXPECT_FALSE(refresh.isEmpty());
    EXPECT_EQ(expireIn, 3600);
    EXPECT_EQ(cert->getAccessToken(), access);
    EXPECT_TRUE(cert->isRefreshScheduled());
    EXPECT_EQ(cert->refreshInterval(), 3000000);
}

TEST_F(WebapiCertTest, SignInReplySchedulesTheRenewalFromItsLifetime)
{
    // passedOn: what the receiver gets when it is not the reply itself.
    struct Case { const char* description; QJsonObject reply; bool scheduled; int interval; QJsonObject passedOn = {}; };
    const Case cases[] = {
        {"a lifetime of 3600 s renews ten minutes early",
         {{"result", "0"}, {"value", QJsonObject{{"access_token", "A"}, {"refresh_token", "R"}, {"expire_in", 3600}}}}, true, 3000000},
        {"no lifetime is no session", {{"result", "0"}, {"value", QJsonObject{{"access_token", "A"}, {"refresh_token", "R"}}}},
         false, 0, {{"result", "-2"}}},
        {"a refusal keeps the token and schedules nothing", {{"result", "560"}, {"message", "no"}}, false, 0},
        {"a lifetime above the timer's range is clamped",
         {{"result", 0}, {"value", QJsonObject{{"access_token", "A"}, {"refresh_token", "R"}, {"expire_in", 3000000}}}},
         true, 2147483647},
    };
    for (const Case& c : cases) {
        cert = std::make_unique<WebapiCert>();
        answer("/v1.0/credentials/authorization", c.reply);
        const QString reply = signIn("alice", kAwkwardPassword);
        EXPECT_EQ(QJsonDocument::fromJson(reply.toUtf8()).object(), c.passedOn.isEmpty() ? c.reply : c.passedOn)
            << c.description;
        EXPECT_EQ(cert->isRefreshScheduled(), c.scheduled) << c.description;
        if (c.scheduled) {
            EXPECT_EQ(cert->refreshInterval(), c.interval) << c.description;
        }
        EXPECT_EQ(cert->getAccessToken(), getResultCode(reply) == 0 ? "A" : "") << c.description;
    }
}

TEST_F(WebapiCertTest, EachRegistrationIsAnsweredOnceEvenWithAFailureText)
{
    platform->fixtures().setState("answers", QJsonObject{{"/v1.0/credentials/authorization",
                                                          QJsonObject{{"text", "not json"}, {"times", 1}}}});
    TextReceiver receiver;
    QSignalSpy spy(&receiver, &TextReceiver::received);
    cert->login(&receiver, "onResult", "alice", WebapiCert::encryptPassword(kAwkwardPassword), true);
    ASSERT_TRUE(spy.wait(10000));
    cert->onLoginRes("{\"result\": \"0\"}");
    QTest::qWait(50);
    EXPECT_EQ(receiver.results, QStringList{"not json"});
    EXPECT_FALSE(cert->isRefreshScheduled());
}

TEST_F(WebapiCertTest, OneTimePasswordAndAuthorizationCodeSignIns)
{
    const QString first = signIn("otpuser", "pw");
    ASSERT_EQ(getResultCode(first), 910);
    const QString session = QJsonDocument::fromJson(first.toUtf8()).object()["value"].toString();

    TextReceiver receiver;
    QSignalSpy spy(&receiver, &TextReceiver::received);
    cert->loginOTP(&receiver, "onResult", session, "123456");
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(getResultCode(receiver.results.value(0)), 0);
    const auto otp = authRequests("/v1.0/credentials/authenticator");
    ASSERT_EQ(otp.size(), 1);
    EXPECT_EQ(otp[0].form.keys(), (QStringList{"application_key", "application_secret", "ip", "otp_number",
                                               "properties", "session"}));
    EXPECT_EQ(otp[0].form["otp_number"], "123456");

    cert->loginAuthCode(&receiver, "onResult", "code-1");
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(getResultCode(receiver.results.value(1)), 0);
    const auto byCode = authRequests("/v1.0/authorization");
    ASSERT_EQ(byCode.size(), 1);
    EXPECT_EQ(byCode[0].form.keys(), (QStringList{"authorization_code", "ip", "properties"}));
}

TEST_F(WebapiCertTest, ApplicationTokensAndConsumerRenewalLeaveTheSessionTokenAlone)
{
    ASSERT_EQ(getResultCode(signIn("alice", kAwkwardPassword)), 0);
    const QString session = cert->getAccessToken();
    const ServiceEnvironment& e = serviceEnvironment();

    QString reply;
    ASSERT_EQ(cert->requestApplicationToken(e.gameAppKey, e.gameAppSecret, reply), 0) << qPrintable(reply);
    AuthToken gameToken;
    ASSERT_TRUE(parseTokenReply(reply, gameToken));
    EXPECT_NE(gameToken.accessToken, session);
    const auto application = authRequests("/v1.0/credentials/authorization/application");
    ASSERT_EQ(application.size(), 1);
    EXPECT_EQ(application[0].form["access_token"], session);
    EXPECT_EQ(application[0].form["properties"], "[\"jid\"]");

    ASSERT_EQ(cert->requestRefreshToken(e.gameAppKey, e.gameAppSecret, gameToken.refreshToken, reply), 0)
        << qPrintable(reply);
    const auto renew = authRequests("/v1.0/common/renew");
    ASSERT_EQ(renew.size(), 1);
    EXPECT_EQ(renew[0].form.keys(), (QStringList{"application_key", "application_secret", "ip", "properties",
                                                 "refresh_token"}));
    EXPECT_EQ(cert->getAccessToken(), session);
}

TEST_F(WebapiCertTest, SignOutEmptiesTheTokensStopsRenewalAndIsFreeWithoutAToken)
{
    ASSERT_EQ(getResultCode(signIn("alice", kAwkwardPassword)), 0);
    const QString session = cert->getAccessToken();
    QString reply;
    EXPECT_EQ(cert->logout(reply), 0) << qPrintable(reply);
    const auto expire = authRequests("/v1.0/common/expire");
    ASSERT_EQ(expire.size(), 1);
    EXPECT_EQ(expire[0].form["access_token"], session);
    EXPECT_EQ(cert->getAccessToken(), "");
    EXPECT_FALSE(cert->isRefreshScheduled());

    reply = "untouched";
    EXPECT_EQ(cert->logout(reply), 0);
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(authRequests("/v1.0/common/expire").size(), 1);
}

TEST_F(WebapiCertTest, TimerRenewsTheSessionAndHandsTheNewTokenOn)
{
    // 601 s of lifetime leaves one second before the ten-minute margin.
    ASSERT_EQ(getResultCode(signIn("brief", "pw")), 0);
    EXPECT_EQ(cert->refreshInterval(), 1000);
    QString oldAccess, oldRefresh;
    int expireIn = 0;
    cert->getToken(oldAccess, oldRefresh, expireIn);

    QSignalSpy renewed(cert.get(), &WebapiCert::signalTokenRenewed);
    ASSERT_TRUE(renewed.wait(5000));
    const auto renew = authRequests("/v1.0/common/renew");
    ASSERT_EQ(renew.size(), 1);
    EXPECT_EQ(renew[0].form.keys(), (QStringList{"ip", "refresh_token"}));
    EXPECT_EQ(renew[0].form["refresh_token"], oldRefresh);
    EXPECT_EQ(renewed.first().first().toString(), cert->getAccessToken());
    EXPECT_NE(cert->getAccessToken(), oldAccess);
    EXPECT_TRUE(cert->isRefreshScheduled());
    EXPECT_EQ(cert->refreshInterval(), 1000);
}

TEST_F(WebapiCertTest, FailedRenewalIsRetriedAfterTheRetryInterval)
{
    ASSERT_EQ(getResultCode(signIn("alice", kAwkwardPassword)), 0);
    answer("/v1.0/common/renew", QJsonObject{{"result", "401"}});
    TextReceiver receiver;
    QSignalSpy spy(&receiver, &TextReceiver::received);
    cert->renewToken(&receiver, "onResult");
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(getResultCode(receiver.results.value(0)), 401);
    EXPECT_FALSE(cert->isRenewing());
    EXPECT_TRUE(cert->isRefreshScheduled());
    EXPECT_EQ(cert->refreshInterval(), 10000);

    cert->setRenewalTiming(600000, 200);
    cert->renewToken(cert.get(), "onRefreshToken");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cert->isRenewing(); }, 5000));
    EXPECT_EQ(cert->refreshInterval(), 200);
    noAnswers();
    QSignalSpy renewed(cert.get(), &WebapiCert::signalTokenRenewed);
    ASSERT_TRUE(renewed.wait(5000)) << "the retry after the short interval succeeds";
    // Canned refusals are not recorded; the service saw only the successful retry.
    EXPECT_EQ(authRequests("/v1.0/common/renew").size(), 1);
    EXPECT_EQ(cert->refreshInterval(), 3000000);
}

TEST_F(WebapiCertTest, OnlyOneRenewalIsInFlight)
{
    ASSERT_EQ(getResultCode(signIn("alice", kAwkwardPassword)), 0);
    platform->fixtures().setState("stall", QJsonObject{{"/v1.0/common/renew", 400}});
    QSignalSpy renewed(cert.get(), &WebapiCert::signalTokenRenewed);
    cert->renewToken(cert.get(), "onRefreshToken");
    cert->renewToken(cert.get(), "onRefreshToken");
    EXPECT_TRUE(cert->isRenewing());
    ASSERT_TRUE(renewed.wait(5000));
    QTest::qWait(600);
    EXPECT_EQ(authRequests("/v1.0/common/renew").size(), 1);
    EXPECT_EQ(renewed.size(), 1);
}

TEST_F(WebapiCertTest, GoogleSignInRunsFromTheCodeToThePlatformToken)
{
    QString redirect;
    cert->requestSnsCode("GP", [&redirect](const QString& address) { redirect = address; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !redirect.isEmpty(); }, 5000));
    const QString code = QUrlQuery(QUrl(redirect)).queryItemValue("code");
    ASSERT_FALSE(code.isEmpty()) << qPrintable(redirect);

    QString result;
    cert->checkSnsPage("success code=" + code, [&result](const QString& reply) { result = reply; });
    QTest::qWait(100);
    EXPECT_TRUE(result.isEmpty()) << "a title in the wrong case is not the end of the flow";

    cert->checkSnsPage("Success code=" + code, [&result](const QString& reply) { result = reply; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !result.isEmpty(); }, 10000));
    EXPECT_EQ(getResultCode(result), 0) << qPrintable(result);
    const auto sent = authRequests("/v1.0/sns/google");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].form["google_token"], "g-token");
    EXPECT_EQ(sent[0].form["force_login"], "true");
    EXPECT_EQ(cert->refreshInterval(), 3600000);
    EXPECT_FALSE(cert->getAccessToken().isEmpty());
}

TEST_F(WebapiCertTest, FacebookSignInTakesTheCodeFromTheSuccessPage)
{
    QString redirect;
    cert->requestSnsCode("FB", [&redirect](const QString& address) { redirect = address; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !redirect.isEmpty(); }, 5000));
    ASSERT_TRUE(redirect.startsWith(serviceEnvironment().facebookLoginSuccessUrl + "?code=")) << qPrintable(redirect);

    QString result;
    cert->checkSnsPage(serviceEnvironment().facebookLoginSuccessUrl, [&result](const QString& reply) { result = reply; });
    QTest::qWait(100);
    EXPECT_TRUE(result.isEmpty()) << "the success page without a query is ignored";

    cert->checkSnsPage(redirect + "&state=x", [&result](const QString& reply) { result = reply; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !result.isEmpty(); }, 10000));
    EXPECT_EQ(getResultCode(result), 0) << qPrintable(result);
    const auto sent = authRequests("/v1.0/sns/facebook");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].form["facebook_token"], "f-token");
}

TEST_F(WebapiCertTest, AnAuthorizationAnswerWithoutRedirectReportsTheProviderUnreachable)
{
    // The provider finds no account of its own for this user and refuses without a redirect.
    platform->fixtures().setState("googleAccount", "alice");
    QSignalSpy unreachable(cert.get(), &WebapiCert::providerUnreachable);
    bool called = false;
    cert->requestSnsCode("GP", [&called](const QString&) { called = true; });
    ASSERT_TRUE(unreachable.wait(5000));
    EXPECT_FALSE(called);
}
