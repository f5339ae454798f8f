#include "client/core/restartplan.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

TEST(RestartPlan, FollowUpProcessOfEachExitCode)
{
    struct Row
    {
        const char* description;
        int exitCode;
        QStringList arguments;
        bool planned;
        QString program;
        QStringList expected;
    };
    const QString client = "/opt/quarn/quarn";
    const QString folder = "/opt/quarn/";
    const Row rows[] = {
        {"1721 restarts the client without its platform URL", 1721, {"-forcelog", "hvzu://run/7"}, true, client,
         {"-forcelog"}},
        {"1721 drops platform URLs whatever the case of their scheme", 1721,
         {"HVZU://run/7", "-lang", "ko", "Hvzu://deletegame/1", "hvzu://run/8/1/c"}, true, client, {"-lang", "ko"}},
        {"1721 keeps a text that only contains a platform URL", 1721, {"xhvzu://run/7"}, true, client,
         {"xhvzu://run/7"}},
        {"1722 starts the updater beside the client with every argument", 1722, {"-forcelog", "hvzu://run/7"},
         true, "/opt/quarn/hvzu_auto", {"-forcelog", "hvzu://run/7"}},
        {"1722 hands the updater a game's run without its one-time sign-in code", 1722,
         {"hvzu://run/7/1000001/one-time/code", "HVZU://RUN/8/1000001/x"}, true, "/opt/quarn/hvzu_auto",
         {"hvzu://run/7", "HVZU://RUN/8"}},
        {"a normal end starts nothing", 0, {"hvzu://run/7"}, false, QString(), {}},
        {"another code starts nothing", 1723, {}, false, QString(), {}},
    };
    for (const Row& row : rows) {
        const std::optional<RestartPlan> plan = RestartPlan::forExitCode(row.exitCode, client, row.arguments, folder);
        ASSERT_EQ(plan.has_value(), row.planned) << row.description;
        if (!plan)
            continue;
        EXPECT_EQ(plan->program(), row.program) << row.description;
        EXPECT_EQ(plan->arguments(), row.expected) << row.description;
    }
}

TEST(RestartPlan, LogLinesMaskTheAuthorizationCode)
{
    const auto plan = RestartPlan::forExitCode(1722, "/opt/quarn/quarn", {"-forcelog", "hvzu://run/7/123/secret"},
                                               "/opt/quarn/");
    ASSERT_TRUE(plan);
    const QStringList expected = {"Restart arguments start.", "   program = /opt/quarn/hvzu_auto",
                                  "   arg[0] = -forcelog", "   arg[1] = hvzu://run/7",
                                  "Restart arguments end."};
    EXPECT_EQ(plan->logLines(), expected);
}

TEST(RestartPlan, UpdaterIsStartedFromTheProgramFolderWithTheArgumentsAsAList)
{
    quarn::test::TempEnv env;
    const QString out = env.root() + "/updater-arguments.txt";
    const QString updater = env.writeFile("program/hvzu_auto", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$UPDATER_OUT.part\"\n"
                                                                "mv \"$UPDATER_OUT.part\" \"$UPDATER_OUT\"\n");
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.setEnv("UPDATER_OUT", out.toLocal8Bit());

    const QStringList arguments = {"-forcelog", "hvzu://run/7/1/a b;c", "a b;c $HOME"};
    const auto plan = RestartPlan::forExitCode(1722, env.programDir() + "/quarn", arguments, env.programDir() + '/');
    ASSERT_TRUE(plan);
    ASSERT_TRUE(plan->start());

    QFile file(out);
    for (int i = 0; i < 100 && file.size() == 0; ++i)
        QTest::qWait(50);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("-forcelog\nhvzu://run/7\na b;c $HOME\n"))
        << "a list, never a shell, and no sign-in code on the updater's command line";
}
