#include "platform/os/jsontext.h"

#include <gtest/gtest.h>

// Qt's parser loses the memory of a container whose name repeats in the same object; those
// documents are refused, every other reads exactly as Qt reads it.
TEST(JsonText, RefusesOnlyARepeatedNameOfAnObjectOrArray)
{
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {R"({"a":{"x":1},"a":2})", true},
        {R"({"a":[1,2],"a":[3]})", true},
        {R"({"a":{},"b":1,"a":"x"})", true},
        {R"({"a":{"x":1},"\u0061":2})", true},
        {R"({"k":[{"a":{}}, {"b":{"c":[],"c":1}}]})", true},
        {R"({"":{},"":0})", true},
        {R"({"a":1,"a":2})", false},
        {R"({"a":1,"a":{"x":1}})", false},
        {R"([{"a":{}},{"a":{}}])", false},
        {R"({"a":{"a":{"a":1}}})", false},
        {R"({"a":"{\"a\":{}}","a":1})", false},
        {R"({"a\"":{},"a":1})", false},
        {R"({"a":{"x":1})", false},
        {R"("unterminated)", false},
        {R"(]]]{{{"a":)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QByteArray text(c.text);
        QJsonParseError ours{};
        const QJsonDocument read = JsonText::read(text, &ours);
        if (c.refused) {
            EXPECT_TRUE(read.isNull()) << c.text;
            EXPECT_NE(ours.error, QJsonParseError::NoError) << c.text;
            EXPECT_GE(JsonText::repeatedContainerName(text), 0) << c.text;
        } else {
            QJsonParseError qts{};
            EXPECT_EQ(read, QJsonDocument::fromJson(text, &qts)) << c.text;
            EXPECT_EQ(ours.error, qts.error) << c.text;
        }
    }
}

TEST(JsonText, PointsAtTheRepeatedName)
{
    EXPECT_EQ(JsonText::repeatedContainerName(R"({"a":[],"a":1})"), 8);
    EXPECT_EQ(JsonText::repeatedContainerName(R"({"a":[],"b":1})"), -1);
}
