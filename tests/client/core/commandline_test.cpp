#include "client/core/commandline.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

namespace {

std::string describe(const CommandLineValues& v)
{
    return QStringLiteral("lang=%1 forcelog=%2 msg=%3 target=%4 test=%5 debug=%6 auto=%7 given=%8 url=%9")
               .arg(v.languageCode)
               .arg(v.forceLog)
               .arg(v.messengerEnabled)
               .arg(v.forceTargetVersion)
               .arg(v.testMode)
               .arg(v.debugMode)
               .arg(v.autoStart)
               .arg(v.protocolUrlGiven)
               .arg(v.protocolUrl)
               .toStdString()
           + QStringLiteral(" game=%1 signin=%2").arg(v.runGameCode).arg(v.gameLoginRequested).toStdString();
}

CommandLineValues values(std::initializer_list<const char*> changes)
{
    CommandLineValues v;
    for (const char* change : changes) {
        const QString text = QString::fromUtf8(change);
        const QString key = text.section('=', 0, 0);
        const QString value = text.section('=', 1);
        if (key == "lang") v.languageCode = value;
        else if (key == "forcelog") v.forceLog = true;
        else if (key == "msgoff") v.messengerEnabled = false;
        else if (key == "target") v.forceTargetVersion = value.toInt();
        else if (key == "test") v.testMode = true;
        else if (key == "debug") v.debugMode = true;
        else if (key == "auto") v.autoStart = true;
        else if (key == "url") { v.protocolUrlGiven = true; v.protocolUrl = value; }
        else if (key == "game") v.runGameCode = value;
        else if (key == "signin") v.gameLoginRequested = true;
    }
    return v;
}

struct Row
{
    const char* description;
    std::vector<const char*> arguments; // after the program path
    CommandLineValues expected;
};

} // namespace

TEST(CommandLine, EachArgumentHasTheEffectOfItsRule)
{
    quarn::test::TempEnv env;
    const QString folder = env.programDir() + '/';
    env.writeFile("program/quarn_ko.qm", "");
    env.writeFile("program/ko.qm", "");
    QDir().mkpath(folder + "quarn_x");

    const Row rows[] = {
        {"no arguments set nothing", {}, values({})},
        {"-lang KO with its file sets ko and the next argument is examined", {"-lang", "KO", "-forcelog"},
         values({"lang=ko", "forcelog"})},
        {"-lang without its file keeps the code empty and consumes the value", {"-lang", "fr", "-debug"},
         values({"debug"})},
        {"-lang consumes a value that looks like a switch", {"-lang", "-forcelog"}, values({})},
        {"-lang standing last is ignored", {"-debug", "-lang"}, values({"debug"})},
        {"-lang with a code that is not a plain word names no file", {"-lang", "x/../ko"}, values({})},
        {"-msg OFF switches the messenger off", {"-msg", "OFF"}, values({"msgoff"})},
        {"-msg with another word consumes it and changes nothing", {"-msg", "on", "-autostart"}, values({"auto"})},
        {"-msg standing last is ignored", {"-msg"}, values({})},
        {"-forcetargetversion reads a decimal number", {"-forcetargetversion", "12"}, values({"target=12"})},
        {"-forcetargetversion with a non-number gives 0", {"-forcetargetversion", "12abc", "-testmode"},
         values({"test"})},
        {"-env is ignored and its value is examined on its own", {"-env", "env_qa", "-env", "-testmode"},
         values({"test"})},
        {"switches are compared whole and in their own case", {"-FORCELOG", "-forcelog2", "--help", "-h"},
         values({})},
        {"HVZU://run/7 is a platform URL", {"HVZU://run/7"}, values({"url=HVZU://run/7", "game=7"})},
        {"hvzu://RUN/7 sets the game", {"hvzu://RUN/7"}, values({"url=hvzu://RUN/7", "game=7"})},
        {"hvzu://run/ sets nothing but the URL", {"hvzu://run/"}, values({"url=hvzu://run/"})},
        {"hvzu://run/7//x requests no sign-in", {"hvzu://run/7//x"}, values({"url=hvzu://run/7//x", "game=7"})},
        {"hvzu://run/7/123/a/b requests a sign-in", {"hvzu://run/7/123/a/b"},
         values({"url=hvzu://run/7/123/a/b", "game=7", "signin"})},
        {"hvzu://deletegame/42 is kept as given and names no game", {"hvzu://deletegame/42"},
         values({"url=hvzu://deletegame/42"})},
        {"a later URL without sign-in parts clears the sign-in request", {"hvzu://run/7/1/c", "hvzu://run/8"},
         values({"url=hvzu://run/8", "game=8"})},
        {"a text that only resembles a platform URL is ignored", {"hvzu:/run/7", "xhvzu://run/7"}, values({})},
        {"switches and a URL mix", {"-forcelog", "hvzu://run/3", "-msg", "off"},
         values({"forcelog", "url=hvzu://run/3", "game=3", "msgoff"})},
    };
    for (const Row& row : rows) {
        QList<QByteArray> arguments{QByteArray("/opt/quarn/quarn")};
        for (const char* argument : row.arguments)
            arguments << QByteArray(argument);
        EXPECT_EQ(describe(CommandLine::parse(arguments, folder, "quarn")), describe(row.expected))
            << row.description;
    }
}

TEST(CommandLine, ProgramPathIsExaminedLikeEveryArgument)
{
    const CommandLineValues v = CommandLine::parse({"-testmode", "-debug"}, QString(), QString());
    EXPECT_TRUE(v.testMode);
    EXPECT_TRUE(v.debugMode);
}

TEST(CommandLine, ArgvWithoutElementsGivesNoArguments)
{
    EXPECT_TRUE(CommandLine::fromArgv(0, nullptr).isEmpty());
    char program[] = "quarn";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(CommandLine::fromArgv(1, argv), QList<QByteArray>{"quarn"});
}
