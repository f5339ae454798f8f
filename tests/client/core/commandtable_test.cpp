#include "client/core/commandtable.h"

#include <gtest/gtest.h>

TEST(CommandTable, SplitsPlatformUrlsIntoCommandAndArgument)
{
    struct Row
    {
        const char* description;
        const char* url;
        bool split;
        const char* command;
        const char* argument;
    };
    const Row rows[] = {
        {"hvzu://showconfig names showconfig", "hvzu://showconfig", true, "showconfig", "showconfig"},
        {"HVZU://showconfig loses its scheme too", "HVZU://showconfig", true, "showconfig", "showconfig"},
        {"hvzu://ShowConfig keeps the case of its command", "hvzu://ShowConfig", true, "ShowConfig", "ShowConfig"},
        {"hvzu://run/11 splits at the first slash", "hvzu://run/11/123/abc/def", true, "run", "11/123/abc/def"},
        {"hvzu://kickuser without a slash is command and argument", "hvzu://kickuser", true, "kickuser", "kickuser"},
        {"a text without the scheme is read as it is", "deletegame/42", true, "deletegame", "42"},
        {"a text shorter than the scheme and :// is nothing", "hvzu:/", false, "", ""},
        {"an empty text is nothing", "", false, "", ""},
    };
    for (const Row& row : rows) {
        const auto command = CommandTable::splitCommand(QString::fromUtf8(row.url));
        ASSERT_EQ(command.has_value(), row.split) << row.description;
        if (!command)
            continue;
        EXPECT_EQ(command->command, row.command) << row.description;
        EXPECT_EQ(command->argument, row.argument) << row.description;
    }
}

TEST(CommandTable, RunAndKickArgumentsFollowTheirGrammar)
{
    EXPECT_FALSE(CommandTable::runRequest("11")) << "a game alone asks for no sign-in";
    EXPECT_FALSE(CommandTable::runRequest("11//abc")) << "the member part is needed";
    EXPECT_FALSE(CommandTable::runRequest("11/123/")) << "the code is needed";
    const auto run = CommandTable::runRequest("11/123/abc/def");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->gameNumber, "11");
    EXPECT_EQ(run->memberNo, "123");
    EXPECT_EQ(run->authCode, "abc/def");

    struct Row
    {
        const char* argument;
        int reason;
        const char* message;
    };
    const Row rows[] = {{"kickuser", 0, ""}, {"1/x/y", 1, "x/y"}, {"1/Maintenance", 1, "Maintenance"}, {"abc/m", 0, "m"}};
    for (const Row& row : rows) {
        const CommandTable::KickRequest kick = CommandTable::kickRequest(row.argument);
        EXPECT_EQ(kick.reason, row.reason) << row.argument;
        EXPECT_EQ(kick.message, row.message) << row.argument;
    }
}

TEST(CommandTable, NamesAreExactAndUnknownOnesDoNothing)
{
    struct Row
    {
        const char* name;
        CommandTable::Command command;
    };
    const Row rows[] = {
        {"openurl", CommandTable::Command::OpenUrl},       {"run", CommandTable::Command::Run},
        {"deletegame", CommandTable::Command::DeleteGame}, {"showconfig", CommandTable::Command::ShowConfig},
        {"kickuser", CommandTable::Command::KickUser},     {"rfmemberinfo", CommandTable::Command::RefreshMemberInfo},
        {"ShowConfig", CommandTable::Command::None},       {"reload", CommandTable::Command::None},
        {"", CommandTable::Command::None},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CommandTable::commandOf(row.name), row.command) << row.name;
}
