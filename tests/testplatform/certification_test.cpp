#include "httpfetch.h"
#include "platformfixture.h"

#include "testplatform/platformsecrets.h"

#include "platform/os/secretsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace testplatform::test {
namespace {

QString live(const char* key)
{
    return SecretSettings::value(SecretSettings::Environment::Live, key);
}

const QString kProperties =
    R"(["member_no","nickname","user_id","reg_dt","birth_dt","jid","profile_img","email_verify_yn",)"
    R"("person_verify_yn","parent_verify_yn","country_cd","language_cd","withdraw_requet_dt"])";

int code(const QJsonObject& reply)
{
    return reply.value("result").toString("-1").toInt();
}

class CertificationTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        useFixtures("library");
    }

    QString auth(const QString& path) const { return https(path); }

    QJsonObject login(const QString& id, const QString& password)
    {
        return postForm(auth("/v1.0/credentials/authorization"),
                        {{"user_id", id},
                         {"user_pwd", PlatformSecrets(platform->fixtures()).sealPassword(password)},
                         {"application_key", live("launcherAppKey")},
                         {"application_secret", live("launcherAppSecret")},
                         {"ip", "203.0.113.9"},
                         {"force_login", "true"},
                         {"properties", kProperties}},
                        platform->caFile());
    }
};

TEST_F(CertificationTest, SignInGivesTokensAndTheMember)
{
    const QJsonObject reply = login("alice", QString::fromUtf8("p&ss=w+rd%20ü비"));
    ASSERT_EQ(code(reply), 0) << QJsonDocument(reply).toJson().toStdString();
    const QJsonObject value = reply.value("value").toObject();
    EXPECT_EQ(value.value("access_token").toString().split('.').size(), 3) << "shaped like a signed web token";
    EXPECT_FALSE(value.value("refresh_token").toString().isEmpty());
    EXPECT_EQ(value.value("expire_in").toInt(), 3600);
    const QJsonObject member = value.value("member").toObject();
    EXPECT_EQ(member.value("member_no").toDouble(), 100001);
    EXPECT_EQ(member.value("country_cd").toString(), "KR");
    EXPECT_EQ(member.value("jid").toString(), "100001@localhost");
    EXPECT_FALSE(member.contains("password"));

    const QList<RecordedRequest> sent = platform->recorder().records("auth");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].form.value("force_login"), "true");
    EXPECT_EQ(sent[0].form.value("properties"), kProperties);
}

TEST_F(CertificationTest, SignInRefusals)
{
    writeFixture("accounts.json", R"({"accounts": [
        {"user_id": "s550", "password": "pw", "member_no": 1, "status": "dormant"},
        {"user_id": "s551", "password": "pw", "member_no": 2, "status": "blocked"},
        {"user_id": "s552", "password": "pw", "member_no": 3, "status": "protected"},
        {"user_id": "s553", "password": "pw", "member_no": 4, "status": "ipDenied"},
        {"user_id": "s554", "password": "pw", "member_no": 5, "status": "countryDenied"},
        {"user_id": "s568", "password": "pw", "member_no": 6, "status": "signInRefused"},
        {"user_id": "s569", "password": "pw", "member_no": 7, "status": "emailUnverified"},
        {"user_id": "s572", "password": "pw", "member_no": 8, "status": "withdrawing"},
        {"user_id": "s610", "password": "pw", "member_no": 9, "status": "withdrawn"},
        {"user_id": "s701", "password": "pw", "member_no": 10, "status": "mobilePassword"},
        {"user_id": "s900", "password": "pw", "member_no": 11, "status": "termsNotAgreed"},
        {"user_id": "s585", "password": "pw", "member_no": 12, "failCode": 585},
        {"user_id": "s590", "password": "pw", "member_no": 13, "status": "loginRefused"}]})");
    const struct
    {
        const char* name;
        const char* id;
        const char* password;
        int code;
    } cases[] = {
        {"a dormant account answers 550", "s550", "pw", 550},
        {"a blocked account answers 551", "s551", "pw", 551},
        {"a protected id answers 552", "s552", "pw", 552},
        {"a refused address answers 553", "s553", "pw", 553},
        {"a refused country answers 554", "s554", "pw", 554},
        {"a refused right answers 568", "s568", "pw", 568},
        {"an unverified email answers 569", "s569", "pw", 569},
        {"a withdrawal in progress answers 572", "s572", "pw", 572},
        {"a withdrawn membership answers 610", "s610", "pw", 610},
        {"a mobile password answers 701", "s701", "pw", 701},
        {"terms not agreed answer 900", "s900", "pw", 900},
        {"a given code is answered as it is", "s585", "pw", 585},
        {"a refused sign-in answers 590", "s590", "pw", 590},
        {"a wrong password answers 560 before any status", "s551", "wrong", 560},
        {"an unknown id answers 560", "nobody", "pw", 560},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code(login(c.id, c.password)), c.code) << c.name;
}

TEST_F(CertificationTest, TenWrongPasswordsProtectTheId)
{
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(code(login("alice", "wrong")), 560);
    EXPECT_EQ(code(login("alice", "wrong")), 552);
    EXPECT_EQ(code(login("alice", QString::fromUtf8("p&ss=w+rd%20ü비"))), 552) << "even the right password";
}

TEST_F(CertificationTest, UnknownApplicationIsRefused)
{
    const QJsonObject reply = postForm(auth("/v1.0/credentials/authorization"),
                                       {{"user_id", "bob"},
                                        {"user_pwd", PlatformSecrets(platform->fixtures()).sealPassword("bob")},
                                        {"application_key", "0123"},
                                        {"application_secret", "4567"}},
                                       platform->caFile());
    EXPECT_EQ(code(reply), 403);
}

TEST_F(CertificationTest, OneTimePasswordRoad)
{
    const QJsonObject asked = login("bob", "bob");
    ASSERT_EQ(code(asked), 910);
    const QString session = asked.value("value").toString();
    ASSERT_FALSE(session.isEmpty());

    const auto otp = [this](const QString& s, const QString& number) {
        return code(postForm(auth("/v1.0/credentials/authenticator"),
                             {{"session", s},
                              {"otp_number", number},
                              {"application_key", live("launcherAppKey")},
                              {"application_secret", live("launcherAppSecret")},
                              {"ip", ""},
                              {"properties", kProperties}},
                             platform->caFile()));
    };
    EXPECT_EQ(otp(session, "111111"), 912) << "a wrong number keeps the session";
    EXPECT_EQ(otp("no-such-session", "246810"), 913);
    EXPECT_EQ(otp(session, "246810"), 0);
    EXPECT_EQ(otp(session, "246810"), 913) << "a session serves one sign-in";

    platform->fixtures().setState("otpSessionLifetime", 0);
    const QString shortLived = login("bob", "bob").value("value").toString();
    EXPECT_EQ(otp(shortLived, "246810"), 913) << "an expired session";
}

TEST_F(CertificationTest, TokenLifeCycle)
{
    platform->fixtures().setState("tokenLifetime", 600);
    const QJsonObject first = login("alice", QString::fromUtf8("p&ss=w+rd%20ü비")).value("value").toObject();
    EXPECT_EQ(first.value("expire_in").toInt(), 600);
    const QString access = first.value("access_token").toString();
    const QString refresh = first.value("refresh_token").toString();

    const QJsonObject game = postForm(auth("/v1.0/credentials/authorization/application"),
                                      {{"access_token", access},
                                       {"application_key", live("gameAppKey")},
                                       {"application_secret", live("gameAppSecret")},
                                       {"ip", ""},
                                       {"properties", R"(["jid"])"}},
                                      platform->caFile());
    ASSERT_EQ(code(game), 0);
    EXPECT_NE(game.value("value").toObject().value("access_token").toString(), access);
    EXPECT_EQ(game.value("value").toObject().value("member").toObject().value("jid").toString(), "100001@localhost");

    const QString gameRefresh = game.value("value").toObject().value("refresh_token").toString();
    EXPECT_EQ(code(postForm(auth("/v1.0/common/renew"),
                            {{"application_key", live("webAppKey")},
                             {"application_secret", live("webAppSecret")},
                             {"refresh_token", gameRefresh}},
                            platform->caFile())),
              401)
        << "another application cannot renew the game's token";
    const QJsonObject gameRenewed = postForm(auth("/v1.0/common/renew"),
                                             {{"application_key", live("gameAppKey")},
                                              {"application_secret", live("gameAppSecret")},
                                              {"refresh_token", gameRefresh},
                                              {"ip", ""},
                                              {"properties", R"(["jid"])"}},
                                             platform->caFile());
    EXPECT_EQ(code(gameRenewed), 0);
    EXPECT_EQ(gameRenewed.value("value").toObject().value("member").toObject().value("jid").toString(), "100001@localhost");

    const QJsonObject renewed = postForm(auth("/v1.0/common/renew"), {{"refresh_token", refresh}, {"ip", ""}},
                                         platform->caFile());
    ASSERT_EQ(code(renewed), 0);
    const QString newAccess = renewed.value("value").toObject().value("access_token").toString();
    const QString newRefresh = renewed.value("value").toObject().value("refresh_token").toString();
    EXPECT_NE(newAccess, access);
    EXPECT_NE(newRefresh, refresh);
    EXPECT_EQ(code(postForm(auth("/v1.0/common/renew"), {{"refresh_token", refresh}}, platform->caFile())), 401)
        << "a refresh token is used once";
    EXPECT_EQ(code(postForm(auth("/v1.0/common/expire"), {{"access_token", access}}, platform->caFile())), 401)
        << "the renewed-away access token is gone";

    EXPECT_EQ(code(postForm(auth("/v1.0/common/expire"), {{"access_token", newAccess}, {"ip", ""}}, platform->caFile())), 0);
    EXPECT_EQ(code(postForm(auth("/v1.0/common/renew"), {{"refresh_token", newRefresh}}, platform->caFile())), 401)
        << "signing out also ends the refresh token";
}

TEST_F(CertificationTest, ExpiredAccessTokenIsRefused)
{
    platform->fixtures().setState("tokenLifetime", 0);
    const QString access =
        login("alice", QString::fromUtf8("p&ss=w+rd%20ü비")).value("value").toObject().value("access_token").toString();
    const QJsonObject reply = postForm(auth("/v1.0/credentials/authorization/application"),
                                       {{"access_token", access},
                                        {"application_key", live("gameAppKey")},
                                        {"application_secret", live("gameAppSecret")}},
                                       platform->caFile());
    EXPECT_EQ(code(reply), 401);
}

TEST_F(CertificationTest, AuthorizationCodeIsSingleUse)
{
    const auto handOver = [this] {
        return postForm(auth("/v1.0/authorization"),
                        {{"authorization_code", "game-handover-1"}, {"ip", ""}, {"properties", kProperties}},
                        platform->caFile());
    };
    const QJsonObject first = handOver();
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first.value("value").toObject().value("member").toObject().value("user_id").toString(), "alice");
    EXPECT_EQ(code(handOver()), 560);
}

TEST_F(CertificationTest, SocialSignIn)
{
    const auto sns = [this](const char* path, const char* field, const char* token) {
        return code(postForm(auth(path),
                             {{field, token},
                              {"application_key", live("launcherAppKey")},
                              {"application_secret", live("launcherAppSecret")},
                              {"force_login", "true"},
                              {"properties", kProperties}},
                             platform->caFile()));
    };
    EXPECT_EQ(sns("/v1.0/sns/google", "google_token", "google-token-alice"), 0);
    EXPECT_EQ(sns("/v1.0/sns/facebook", "facebook_token", "facebook-token-bob"), 0);
    EXPECT_EQ(sns("/v1.0/sns/google", "google_token", "facebook-token-bob"), 602) << "tokens are per provider";
    EXPECT_EQ(sns("/v1.0/sns/facebook", "facebook_token", "stranger"), 602);
}

} // namespace
} // namespace testplatform::test

namespace testplatform::test {
namespace {

TEST_F(CertificationTest, PasswordInTheClearIsRefused)
{
    const QJsonObject reply = postForm(auth("/v1.0/credentials/authorization"),
                                       {{"user_id", "bob"},
                                        {"user_pwd", "bob"},
                                        {"application_key", live("launcherAppKey")},
                                        {"application_secret", live("launcherAppSecret")}},
                                       platform->caFile());
    EXPECT_EQ(code(reply), 560);
}

// Google: authorization redirect, the approval page's title carries the code, the code buys
// the provider token once, and the token signs in.
TEST_F(CertificationTest, GoogleProviderRoad)
{
    QUrlQuery query;
    query.addQueryItem("scope", "email profile");
    query.addQueryItem("redirect_uri", "urn:ietf:wg:oauth:2.0:oob:auto");
    query.addQueryItem("response_type", "code");
    query.addQueryItem("client_id", live("googleClientId"));
    const FetchResult redirect =
        fetch("GET", https("/o/oauth2/v2/auth?") + query.toString(QUrl::FullyEncoded), {}, {}, platform->caFile());
    ASSERT_EQ(redirect.status, 302);
    const QString location = redirect.location;
    ASSERT_TRUE(location.startsWith(platform->httpsOrigin())) << location.toStdString();

    const FetchResult page = fetch("GET", location, {}, {}, platform->caFile());
    const QString html = QString::fromUtf8(page.body);
    const int at = html.indexOf("<title>Success code=");
    ASSERT_GE(at, 0) << html.toStdString();
    const QString code = html.mid(at + 20, html.indexOf("</title>") - at - 20);

    const Fields exchange{{"code", code},
                          {"client_id", live("googleClientId")},
                          {"client_secret", live("googleClientSecret")},
                          {"redirect_uri", "urn:ietf:wg:oauth:2.0:oob:auto"},
                          {"grant_type", "authorization_code"}};
    const QJsonObject token = postForm(https("/oauth2/v4/token"), exchange, platform->caFile());
    EXPECT_EQ(token.value("access_token").toString(), "google-token-alice");
    EXPECT_TRUE(postForm(https("/oauth2/v4/token"), exchange, platform->caFile()).value("access_token").isUndefined())
        << "a code is used once";
}

TEST_F(CertificationTest, FacebookRedirectsOnlyToItsSuccessPage)
{
    const auto authorize = [this](const QString& redirect) {
        QUrlQuery query;
        query.addQueryItem("scope", "public_profile");
        query.addQueryItem("redirect_uri", redirect);
        query.addQueryItem("response_type", "code");
        query.addQueryItem("client_id", live("facebookAppId"));
        query.addQueryItem("display", "popup");
        return fetch("GET", https("/dialog/oauth?") + query.toString(QUrl::FullyEncoded), {}, {}, platform->caFile());
    };
    const FetchResult good = authorize(https("/connect/login_success.html"));
    ASSERT_EQ(good.status, 302);
    EXPECT_TRUE(good.location.startsWith(https("/connect/login_success.html?code="))) << good.location.toStdString();
    EXPECT_EQ(authorize("https://attacker.example/connect/login_success.html").status, 400);
}

} // namespace
} // namespace testplatform::test

namespace testplatform::test {

// The member site's pages take a one-time code in their address instead of a token.
TEST_F(CertificationTest, WebSignInCodesWorkOnceAndOnlyForAWhile)
{
    const QString access = login("alice", QString::fromUtf8("p&ss=w+rd%20ü비")).value("value").toObject()
                               .value("access_token").toString();
    const auto codeFor = [&](const QString& token) {
        return postForm(https("/auth/login/launcher/code"), {{"access_token", token}}, platform->caFile());
    };
    const auto open = [&](const QString& code) {
        return fetch("GET", https("/auth/login/launcher?code=" + code + "&redirect_url=https%3A%2F%2Fmember%2Fmy"), {},
                     {}, platform->caFile());
    };
    EXPECT_EQ(code(codeFor("forged.token.x")), 401);

    const QJsonObject issued = codeFor(access);
    ASSERT_EQ(code(issued), 0);
    const QString webCode = issued.value("value").toObject().value("code").toString();
    EXPECT_EQ(issued.value("value").toObject().value("expire_in").toInt(), 30);
    const FetchResult first = open(webCode);
    EXPECT_EQ(first.status, 302);
    EXPECT_EQ(first.location, "https://member/my");
    EXPECT_EQ(open(webCode).status, 401) << "a code is used once";

    platform->fixtures().setState("webCodeLifetime", 0);
    const QString stale = codeFor(access).value("value").toObject().value("code").toString();
    EXPECT_EQ(open(stale).status, 401) << "an expired code opens nothing";
}

} // namespace testplatform::test
