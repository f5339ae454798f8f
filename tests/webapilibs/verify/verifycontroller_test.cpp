#include "webapilibs/verify/ccontroller_quill.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>
#include <memory>

using quarn::test::WebApiTestBed;

namespace {

QJsonObject failure(int code, const QString& message)
{
    return QJsonObject{{"json", WebApiTestBed::reply(QString::number(code), message)}};
}

class VerifyControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        controller = std::make_unique<CController_Quill>(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret,
                                                         WebApiTestBed::kPasswordKey, bed.https());
        std::string answer;
        ASSERT_EQ(controller->Authorize("alice", "a&b=c+d%e wörd", "10.1.1.1", answer), 0) << answer;
    }

    std::string memberToken()
    {
        std::string access, refresh, lifetime;
        controller->GetToken(access, refresh, lifetime);
        return access;
    }

    WebApiTestBed bed;
    std::unique_ptr<CController_Quill> controller;
};

TEST_F(VerifyControllerTest, SignInSendsNoForceFlag)
{
    const auto sent = bed.records("talk").last();
    EXPECT_EQ(WebApiTestBed::formNames(sent.body),
              (QStringList{"application_key", "application_secret", "ip", "user_id", "user_pwd"}));
    std::string password;
    ASSERT_TRUE(DecryptAES(sent.form.value("user_pwd").toStdString(), WebApiTestBed::kPasswordKey, password));
    EXPECT_EQ(password, "a&b=c+d%e wörd");
    EXPECT_FALSE(memberToken().empty());
}

TEST_F(VerifyControllerTest, RenewalsMakeASingleAttempt)
{
    struct Case
    {
        const char* name;
        std::function<int(CController_Quill&, std::string&)> renew;
    };
    const Case cases[] = {
        {"Renew", [](CController_Quill& c, std::string& a) { return c.Renew("refresh", a); }},
        {"RenewApplication",
         [](CController_Quill& c, std::string& a) { return c.RenewApplication("k", "s", "refresh", "ip", a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.platform().recorder().clearAll();
        bed.script("/oauth/api/authorize/renew", {failure(-5, "first"), failure(-5, "second")});
        std::string answer;
        EXPECT_EQ(c.renew(*controller, answer), -5);
        EXPECT_EQ(answer, "first");
        EXPECT_EQ(bed.count("talk", "/oauth/api/authorize/renew"), 1);
        bed.script("/oauth/api/authorize/renew", {});
    }
}

TEST_F(VerifyControllerTest, JidComesFromTheInfoReply)
{
    std::string jid, answer = "untouched";
    EXPECT_EQ(controller->GetJid("", jid, answer), 0);
    EXPECT_EQ(answer, "untouched");
    ASSERT_EQ(controller->GetJid(memberToken(), jid, answer), 0) << answer;
    EXPECT_EQ(jid, "1000001@localhost");
    EXPECT_EQ(bed.records("talk").last().query.value("version"), "0.81");
}

} // namespace
