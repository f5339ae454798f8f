#include "client/core/platformurl.h"

#include <gtest/gtest.h>

TEST(PlatformUrl, LoggedTextNeverCarriesACodeAQueryOrALineBreak)
{
    struct Row
    {
        const char* description;
        const char* text;
        const char* logged;
    };
    const Row rows[] = {
        {"the code of a run URL is masked", "hvzu://run/7/123/secret", "hvzu://run/7/123/***"},
        {"a code holding slashes is masked whole", "HVZU://RUN/7/123/a/b", "HVZU://RUN/7/123/***"},
        {"a query inside a run code goes with the code", "hvzu://run/7/123/c?x=1", "hvzu://run/7/123/***"},
        {"a run URL without a code stays", "hvzu://run/7", "hvzu://run/7"},
        {"a run URL with an empty code stays", "hvzu://run/7/123/", "hvzu://run/7/123/"},
        {"the query of another URL is left out", "hvzu://openurl/https://site/page?access_token=abc",
         "hvzu://openurl/https://site/page"},
        {"line breaks cannot start a forged line", "hvzu://showconfig\r\n[2017.02.01 09:05:03] forged",
         "hvzu://showconfig  [2017.02.01 09:05:03] forged"},
        {"a switch stays", "-forcelog", "-forcelog"},
        {"an empty text stays", "", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlatformUrl::forLog(QString::fromUtf8(row.text)), QString::fromUtf8(row.logged)) << row.description;
}

TEST(PlatformUrl, SplitsIntoCommandValueMemberAndCode)
{
    const PlatformUrl::Parts parts = PlatformUrl::split("hvzu://run/7/123/a/b");
    EXPECT_EQ(parts.command, "run");
    EXPECT_EQ(parts.value, "7");
    EXPECT_EQ(parts.member, "123");
    EXPECT_EQ(parts.code, "a/b");
    const PlatformUrl::Parts shortUrl = PlatformUrl::split("hvzu://run");
    EXPECT_EQ(shortUrl.command, "run");
    EXPECT_TRUE(shortUrl.value.isEmpty() && shortUrl.member.isEmpty() && shortUrl.code.isEmpty());
}
