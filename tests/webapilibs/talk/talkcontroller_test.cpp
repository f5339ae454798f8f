#include "webapilibs/talk/ccontroller_quill.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <memory>

using quarn::test::WebApiTestBed;

namespace {

const std::string kPassword = "a&b=c+d%e wörd";

struct Tokens
{
    std::string access;
    std::string refresh;
    std::string lifetime;
};

QJsonObject json(const QJsonObject& body)
{
    return QJsonObject{{"json", body}};
}

QJsonObject failure(int code, const QString& message)
{
    return json(WebApiTestBed::reply(QString::number(code), message));
}

QJsonObject text(const QString& body)
{
    return QJsonObject{{"text", body}};
}

class TalkControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        controller = std::make_unique<CController_Quill>(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret,
                                                         WebApiTestBed::kPasswordKey, bed.https());
    }

    void signIn()
    {
        std::string answer;
        ASSERT_EQ(controller->Authorize("alice", kPassword, "10.1.2.3", answer), 0) << answer;
        bed.platform().recorder().clearAll();
    }

    Tokens member()
    {
        Tokens set;
        EXPECT_EQ(controller->GetToken(set.access, set.refresh, set.lifetime), 1);
        return set;
    }

    Tokens application()
    {
        Tokens set;
        EXPECT_EQ(controller->GetApplicationToken(set.access, set.refresh, set.lifetime), 1);
        return set;
    }

    WebApiTestBed bed;
    std::unique_ptr<CController_Quill> controller;
};

TEST_F(TalkControllerTest, SignInAndApplicationTokenFillTheTwoSets)
{
    std::string answer;
    ASSERT_EQ(controller->Authorize("alice", kPassword, "10.1.2.3", answer), 0) << answer;
    const auto sent = bed.records("talk").last();
    EXPECT_EQ(WebApiTestBed::formNames(sent.body),
              (QStringList{"application_key", "application_secret", "ip", "is_force_login", "user_id", "user_pwd"}));
    EXPECT_EQ(sent.form.value("is_force_login"), "true");
    EXPECT_EQ(sent.form.value("application_key"), WebApiTestBed::kAppKey);
    std::string decrypted;
    ASSERT_TRUE(DecryptAES(sent.form.value("user_pwd").toStdString(), WebApiTestBed::kPasswordKey, decrypted));
    EXPECT_EQ(decrypted, kPassword);
    EXPECT_FALSE(member().access.empty());
    EXPECT_EQ(member().lifetime, "3600");

    ASSERT_EQ(controller->AuthorizeApplication("other-key", "other-secret", "10.1.2.3", answer), 0) << answer;
    const auto applicationRequest = bed.records("talk").last();
    EXPECT_EQ(applicationRequest.form.value("access_token").toStdString(), member().access);
    EXPECT_FALSE(application().access.empty());
    EXPECT_NE(application().access, member().access);
}

TEST_F(TalkControllerTest, AWrongPasswordGetsNoToken)
{
    const struct
    {
        const char* name;
        const char* user;
        std::string password;
    } cases[] = {{"a wrong password", "alice", "wrong"},
                 {"an empty password", "alice", ""},
                 {"the right password of another member", "alice", "secret"},
                 {"an unknown member", "nobody", kPassword}};
    for (const auto& c : cases) {
        std::string answer;
        EXPECT_EQ(controller->Authorize(c.user, c.password, "10.1.2.3", answer), 2001) << c.name;
    }
}

TEST_F(TalkControllerTest, OperationsWithoutTheirTokenSendNothing)
{
    struct Case
    {
        const char* name;
        std::function<int(CController_Quill&, std::string&)> call;
        int code;
    };
    const Case cases[] = {
        {"AuthorizeApplication before any sign-in is -1",
         [](CController_Quill& c, std::string& a) { return c.AuthorizeApplication("k", "s", "ip", a); }, -1},
        {"Renew before any sign-in is -1", [](CController_Quill& c, std::string& a) { return c.Renew("r", a); }, -1},
        {"Expire without a member token is 0", [](CController_Quill& c, std::string& a) { return c.Expire("ip", a); },
         0},
        {"ExpireApplication without an application token is 0",
         [](CController_Quill& c, std::string& a) { return c.ExpireApplication("ip", a); }, 0},
        {"GetInfo with an empty token is 0", [](CController_Quill& c, std::string& a) { return c.GetInfo("", a); },
         0},
        {"GetMemberInfo with an empty token is 0",
         [](CController_Quill& c, std::string& a) {
             std::string jid, user;
             long long number = 5;
             return c.GetMemberInfo("", jid, a, number, user);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string answer = "untouched";
        EXPECT_EQ(c.call(*controller, answer), c.code);
        EXPECT_EQ(answer, "untouched");
    }
    EXPECT_TRUE(bed.records("talk").isEmpty());
}

TEST_F(TalkControllerTest, SignInRetriesEveryFailureUpToFourAttempts)
{
    struct Case
    {
        const char* name;
        QJsonArray replies;
        int code;
        int requests;
        std::string answer;
    };
    const Case cases[] = {
        {"four failures leave the fourth message",
         {failure(1, "m1"), failure(2, "m2"), failure(3, "m3"), failure(4, "m4")}, 4, 4, "m4"},
        {"replies without a message keep the last one that had one",
         {failure(7, "first"), text(""), text("<html>"), json(QJsonObject{{"result", "1"}})}, -1, 4, "first"},
        {"four empty replies leave an empty answer", {text(""), text(""), text(""), text("")}, -1, 4, ""},
        {"a failure followed by success ends after two", {failure(9, "busy")}, 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.platform().recorder().clearAll();
        bed.script("/oauth/api/authorize", c.replies);
        std::string answer = "stale";
        EXPECT_EQ(controller->Authorize("alice", kPassword, "ip", answer), c.code);
        EXPECT_EQ(bed.count("talk", "/oauth/api/authorize"), c.requests);
        if (c.code != 0) {
            EXPECT_EQ(answer, c.answer);
        }
    }
}

TEST_F(TalkControllerTest, RefusedMemberTokenIsRenewedAndTheApplicationRequestRepeated)
{
    signIn();
    const std::string before = member().access;
    bed.script("/oauth/api/authorize/application", {failure(557, "token expired")});
    std::string answer;
    ASSERT_EQ(controller->AuthorizeApplication("k2", "s2", "ip", answer), 0) << answer;

    EXPECT_EQ(bed.count("talk", "/oauth/api/authorize/renew"), 1);
    EXPECT_EQ(bed.count("talk", "/oauth/api/authorize/application"), 2);
    const auto repeated = bed.records("talk").last();
    EXPECT_NE(member().access, before);
    EXPECT_EQ(repeated.form.value("access_token").toStdString(), member().access);
    EXPECT_FALSE(application().access.empty());
}

TEST_F(TalkControllerTest, FailedRenewalEndsTheApplicationRequestWithTheRefusal)
{
    signIn();
    const auto tokensBefore = member();
    bed.script("/oauth/api/authorize/application", {failure(557, "token expired")});
    bed.script("/oauth/api/authorize/renew", {failure(8, "r1"), failure(8, "r2"), failure(8, "r3"), failure(8, "r4")});
    std::string answer;
    EXPECT_EQ(controller->AuthorizeApplication("k2", "s2", "ip", answer), 557);
    EXPECT_EQ(answer, "token expired");
    EXPECT_EQ(bed.count("talk", "/oauth/api/authorize/application"), 1);
    EXPECT_EQ(bed.count("talk", "/oauth/api/authorize/renew"), 4);
    EXPECT_EQ(member().access, tokensBefore.access);
    EXPECT_TRUE(application().access.empty());
}

TEST_F(TalkControllerTest, ExpiryClearsOnlyTheAccessTokenOfItsSet)
{
    signIn();
    std::string answer;
    ASSERT_EQ(controller->AuthorizeApplication("k2", "s2", "ip", answer), 0);
    const auto app = application();
    ASSERT_EQ(controller->ExpireApplication("ip", answer), 0) << answer;
    EXPECT_TRUE(application().access.empty());
    EXPECT_EQ(application().refresh, app.refresh);
    EXPECT_FALSE(member().access.empty());

    ASSERT_EQ(controller->Expire("ip", answer), 0) << answer;
    EXPECT_TRUE(member().access.empty());
    EXPECT_FALSE(member().refresh.empty());
    const int requests = bed.records("talk").size();
    EXPECT_EQ(controller->Expire("ip", answer), 0);
    EXPECT_EQ(bed.records("talk").size(), requests);
}

TEST_F(TalkControllerTest, MemberInformationIsReadFromTheInfoReply)
{
    signIn();
    const std::string token = member().access;
    std::string jid, answer, userId;
    long long memberNo = 0;
    ASSERT_EQ(controller->GetMemberInfo(token, jid, answer, memberNo, userId), 0) << answer;
    EXPECT_EQ(jid, "1000001@localhost");
    EXPECT_EQ(memberNo, 1000001);
    EXPECT_EQ(userId, "alice");
    const auto sent = bed.records("talk").last();
    EXPECT_EQ(sent.path, "/api/info");
    EXPECT_EQ(sent.query.value("access_token").toStdString(), token);
    EXPECT_EQ(sent.query.value("version"), "0.81");

    bed.script("/api/info", {json(WebApiTestBed::reply("0", "ok", QJsonObject{{"jid", "j@x"}, {"user_id", "u"}})),
                             json(WebApiTestBed::reply("0", "ok"))});
    ASSERT_EQ(controller->GetMemberInfo(token, jid, answer, memberNo, userId), 0);
    EXPECT_EQ(memberNo, 0) << "a reply without member_no gives 0";
    EXPECT_EQ(jid, "j@x");
    ASSERT_EQ(controller->GetMemberInfo(token, jid, answer, memberNo, userId), 0);
    EXPECT_EQ(jid, "j@x") << "a reply without value leaves the fields";
    EXPECT_EQ(userId, "u");
}

TEST_F(TalkControllerTest, TokenInTheInfoAddressCannotAddQueryItems)
{
    std::string answer;
    EXPECT_EQ(controller->GetInfo("tok&version=9#x", answer), 557);
    const auto sent = bed.records("talk").first();
    EXPECT_EQ(sent.query.value("access_token"), "tok&version=9#x");
    EXPECT_EQ(sent.query.value("version"), "0.81");
    EXPECT_EQ(sent.query.size(), 2);
}

TEST_F(TalkControllerTest, TokenRepliesUpdateTheSetAsTheyCarryIt)
{
    struct Case
    {
        const char* name;
        QJsonObject value;
        std::string access;
        std::string refresh;
        std::string lifetime;
    };
    const Case cases[] = {
        {"expire_in 7200 sets the lifetime text",
         {{"access_token", "a1"}, {"refresh_token", "r1"}, {"expire_in", 7200}}, "a1", "r1", "7200"},
        {"a missing expire_in keeps the lifetime", {{"access_token", "a2"}, {"refresh_token", "r2"}}, "a2", "r2",
         "7200"},
        {"expire_in as text keeps the lifetime", {{"access_token", "a3"}, {"refresh_token", "r3"}, {"expire_in", "60"}},
         "a3", "r3", "7200"},
        {"a missing refresh token empties it", {{"access_token", "a4"}, {"expire_in", 30}}, "a4", "", "30"},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.script("/oauth/api/authorize/renew", {json(WebApiTestBed::reply("0", "ok", c.value))});
        std::string answer;
        ASSERT_EQ(controller->Renew(member().refresh, answer), 0);
        EXPECT_EQ(member().access, c.access);
        EXPECT_EQ(member().refresh, c.refresh);
        EXPECT_EQ(member().lifetime, c.lifetime);
    }
}

} // namespace
