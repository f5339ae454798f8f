#include "platform/os/jsontext.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
    std::vector<std::pair<QByteArray, bool>> texts;
    for (const auto& c : cases)
        texts.emplace_back(QByteArray(c.text), c.refused);
    // Deeper than Qt reads: left to Qt, which refuses it.
    texts.emplace_back(QByteArray(100000, '[') + R"({"a":{},"a":1})", false);
    for (const auto& [text, refused] : texts) {
        QJsonParseError ours{};
        const QJsonDocument read = JsonText::read(text, &ours);
        if (refused) {
            EXPECT_TRUE(read.isNull()) << text.left(80).constData();
            EXPECT_NE(ours.error, QJsonParseError::NoError) << text.left(80).constData();
            EXPECT_GE(JsonText::repeatedContainerName(text), 0) << text.left(80).constData();
        } else {
            QJsonParseError qts{};
            EXPECT_EQ(read, QJsonDocument::fromJson(text, &qts)) << text.left(80).constData();
            EXPECT_EQ(ours.error, qts.error) << text.left(80).constData();
        }
    }
}

TEST(JsonText, PointsAtTheRepeatedName)
{
    EXPECT_EQ(JsonText::repeatedContainerName(R"({"a":[],"a":1})"), 8);
    EXPECT_EQ(JsonText::repeatedContainerName(R"({"a":[],"b":1})"), -1);
}
