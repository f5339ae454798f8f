#include "client/webapi/webapicommon.h"

#include "webplatformfixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

TEST(ReplyRule, ResultCodeTable)
{
    struct Case { const char* description; const char* reply; int code; };
    const Case cases[] = {
        {"the number 0 under result is success", R"({"result": 0})", 0},
        {"the text 0 under result is success", R"({"result": "0"})", 0},
        {"the text 1001 gives 1001", R"({"result": "1001"})", 1001},
        {"a text that is no number gives 0", R"({"result": "abc"})", 0},
        {"true gives -1", R"({"result": true})", -1},
        {"null gives -1", R"({"result": null})", -1},
        {"only return_code 5 gives 5", R"({"return_code": 5})", 5},
        {"result wins over return_code", R"({"result": 3, "return_code": 0})", 3},
        {"an object with only value gives -1", R"({"value": {"result": 0}})", -1},
        {"a cancelled request's text gives -1", "Operation canceled", -1},
        {"an empty reply gives -1", "", -1},
        {"a JSON array gives -1", "[0]", -1},
        {"a negative code is kept", R"({"result": "-7"})", -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getResultCode(QString::fromUtf8(c.reply)), c.code) << c.description;
}

TEST(ReplyRule, MessageRuleTable)
{
    struct Case { const char* description; const char* reply; int code; const char* message; };
    const Case cases[] = {
        {"the text 7 with message x gives 7 and x", R"({"result": "7", "message": "x"})", 7, "x"},
        {"the number 7 is a failure as well", R"({"result": 7, "message": "x"})", 7, "x"},
        {"return_message is the fallback", R"({"return_code": "2", "return_message": "y"})", 2, "y"},
        {"no code at all reads as 0 and keeps the message", R"({"value": 1})", 0, "kept"},
        {"a transport failure gives -10", "Host unreachable", -10, "kept"},
        {"a text that is not JSON gives -1", "<html>", -1, "kept"},
    };
    for (const Case& c : cases) {
        std::string message = "kept";
        EXPECT_EQ(getReplyMessage(c.reply, message), c.code) << c.description;
        EXPECT_EQ(message, c.message) << c.description;
    }
}

TEST(ReplyRule, NetworkErrorTexts)
{
    struct Case { const char* description; const char* text; bool isError; };
    const Case cases[] = {
        {"any host name between Host and not found", "Host auth.hvzu.example not found", true},
        {"the same words in lower case are not", "host auth.hvzu.example not found", false},
        {"the pattern must match the whole text", "Error: Host x not found.", false},
        {"a socket time-out anywhere in the text", "Error: Socket operation timed out", true},
        {"a cancelled operation", "Operation canceled", true},
        {"an unreachable host", "Host unreachable", true},
        {"a server error is no network error", "Error transferring x - server replied: Internal Server Error", false},
        {"a JSON reply is none", R"({"result": "0"})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNetworkErrorText(c.text), c.isError) << c.description;
}

TEST(DeviceId, IsUpperCaseHexWithoutLeadingZerosAndStable)
{
    const QString id = getDeviceId();
    EXPECT_TRUE(QRegularExpression("^([1-9A-F][0-9A-F]{0,7}|0)?$").match(id).hasMatch()) << qPrintable(id);
    EXPECT_EQ(getDeviceId(), id);
}

class PublicIpTest : public WebPlatformFixture
{
protected:
    void SetUp() override
    {
        WebPlatformFixture::SetUp();
        forgetPublicIp();
    }
    void TearDown() override
    {
        forgetPublicIp();
        WebPlatformFixture::TearDown();
    }
};

TEST_F(PublicIpTest, AddressIsAskedOnceAndKept)
{
    platform->fixtures().setState("publicIp", "203.0.113.7");
    EXPECT_EQ(getClientIp(), "203.0.113.7");
    EXPECT_EQ(getClientIp(), "203.0.113.7");
    EXPECT_EQ(getPublicIp(), "203.0.113.7");
    EXPECT_EQ(platform->recorder().count("echo"), 1);
}

TEST_F(PublicIpTest, FailedLookupLeavesItUnknownSoTheNextCallAsksAgain)
{
    platform->fixtures().setState("answers", QJsonObject{{"/", QJsonObject{{"status", 503}, {"text", "down"}, {"times", 1}}}});
    EXPECT_EQ(getClientIp(), QString());
    EXPECT_EQ(getClientIp(), "127.0.0.1");
    EXPECT_EQ(platform->recorder().count("echo"), 1);
}
