#include "client/core/hvtypejson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Numbers read from the platform's answers and our own index files may be anything a damaged
// or hostile writer chose; casting one that does not fit is undefined, so it must read as 0.
TEST(HvTypeJson, WholeNumbersOutsideTheIntegerRangeReadAsZero)
{
    const struct {
        double number;
        qint64 expected;
    } cases[] = {
        {0.0, 0},
        {1234.9, 1234},
        {-1234.9, -1234},
        {9.2233720368547e18, 9223372036854700032LL},
        {9.2233720368547758e18, 0},
        {-9.2233720368547758e18, std::numeric_limits<qint64>::min()},
        {-1e19, 0},
        {1.3e123, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HvType::wholeInt64(c.number), c.expected) << c.number;
}

TEST(HvTypeJson, IntegersAcceptNumbersAndNumericTextOnly)
{
    EXPECT_EQ(HvType::jsonInt64(QJsonValue(42.0)), 42);
    EXPECT_EQ(HvType::jsonInt64(QJsonValue(QStringLiteral(" 42 "))), 42);
    EXPECT_EQ(HvType::jsonInt64(QJsonValue(QStringLiteral("4x2"))), 0);
    EXPECT_EQ(HvType::jsonInt64(QJsonValue(1e300)), 0);
    EXPECT_EQ(HvType::jsonInt(QJsonValue(3e9)), 0);
    EXPECT_EQ(HvType::jsonUInt64(QJsonValue(-1.0)), 0u);
    EXPECT_EQ(HvType::jsonInt64(QJsonValue(true)), 0);
}
