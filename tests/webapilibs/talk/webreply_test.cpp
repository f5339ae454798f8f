#include "webapilibs/common/webreply.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

using webapi::WebReply;

namespace {

struct EnvelopeCase
{
    const char* name;
    const char* text;
    int code;
    const char* message;  // nullptr: the message stays untouched
};

TEST(WebReply, CheckResponseReadsTheEnvelope)
{
    const EnvelopeCase cases[] = {
        {"a null text fails", nullptr, -1, nullptr},
        {"an empty text fails", "", -1, nullptr},
        {"the JSON literal null fails", "null", -1, nullptr},
        {"an array fails", R"([{"result":0,"message":"x"}])", -1, nullptr},
        {"text after the object fails", R"({"result":0,"message":"x"} trailing)", -1, nullptr},
        {"a result without message fails", R"({"result":0})", -1, nullptr},
        {"a message without result fails", R"({"message":"m"})", -1, nullptr},
        {"the text 0 is success", R"({"result":"0","message":"ok"})", 0, "ok"},
        {"the number 0 is success", R"({"result":0,"message":"ok"})", 0, "ok"},
        {"the number 557 is 557", R"({"result":557,"message":"expired"})", 557, "expired"},
        {"a text without leading digits is 0", R"({"result":"abc","message":"m"})", 0, "m"},
        {"leading blanks and a sign are read", R"({"result":"  -12x","message":"m"})", -12, "m"},
        {"a numeric message is read as its text", R"({"result":1,"message":42})", 1, "42"},
        {"a null message reads as empty", R"({"result":1,"message":null})", 1, ""},
        {"a huge result is clamped instead of overflowing", R"({"result":"99999999999","message":"m"})", 2147483647,
         "m"},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = "untouched";
        EXPECT_EQ(WebReply::CheckResponse(c.text, &message), c.code);
        EXPECT_EQ(message, c.message ? c.message : "untouched");
    }
}

TEST(WebReply, CheckAnswerTakesStatusInPlaceOfResult)
{
    const EnvelopeCase cases[] = {
        {"status 0 with a message is success", R"({"status":0,"message":"ok"})", 0, "ok"},
        {"result wins over status", R"({"result":3,"status":0,"message":"no"})", 3, "no"},
        {"result 0 without message fails", R"({"result":0})", -1, nullptr},
        {"neither result nor status fails", R"({"message":"m"})", -1, nullptr},
        {"status 200 is 200", R"({"status":"200","message":"OK"})", 200, "OK"},
        {"a text that is no JSON fails", "<html>", -1, nullptr},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = "untouched";
        EXPECT_EQ(WebReply::CheckAnswer(c.text, &message), c.code);
        EXPECT_EQ(message, c.message ? c.message : "untouched");
    }
}

TEST(WebReply, MemberReadersAreLenientAboutTypes)
{
    rapidjson::Document document;
    document.Parse(R"({"s":"text","e":"","n":42,"neg":-7,"big":9007199254740993,"f":1.5,"z":0,
                       "t":true,"fa":false,"nu":null,"o":{},"a":[]})");
    struct Case
    {
        const char* member;
        const char* text;
        bool flag;
    };
    const Case cases[] = {
        {"s", "text", true},   {"e", "", true},          {"n", "42", true},      {"neg", "-7", true},
        {"big", "9007199254740993", true},               {"f", "1.5", true},     {"z", "0", true},
        {"t", "true", true},   {"fa", "false", false},   {"nu", "", false},      {"o", "", false},
        {"a", "", false},      {"missing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(WebReply::GetMemberText(document, c.member), c.text);
        EXPECT_EQ(WebReply::GetMemberBool(document, c.member), c.flag);
    }
    rapidjson::Document notObject;
    notObject.Parse("[1]");
    EXPECT_EQ(WebReply::GetMemberText(notObject, "s"), "");
    EXPECT_FALSE(WebReply::GetMemberBool(notObject, "s"));
}

} // namespace
