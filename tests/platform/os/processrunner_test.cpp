#include "platform/os/processrunner.h"

#include "tempenv.h"

#include <QFile>

#include <gtest/gtest.h>

using quarn::test::TempEnv;

TEST(ProcessRunner, ArgumentsArriveWhole)
{
    TempEnv env;
    const QString out = env.root() + "/args.txt";
    const QStringList args{"-c", "printf '%s\\n' \"$@\" > \"$0\"", out, "a b", "$(touch x)", "c;d"};
    const ProcessRunner::Result result = ProcessRunner::run("/bin/sh", args, env.root(), 10000);
    ASSERT_EQ(result.outcome, ProcessRunner::Outcome::Finished);
    EXPECT_EQ(result.exitCode, 0);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a b\n$(touch x)\nc;d\n"));
    EXPECT_FALSE(QFile::exists(env.root() + "/x"));
}

TEST(ProcessRunner, OutcomesOfTheHelper)
{
    TempEnv env;
    struct Case
    {
        const char* name;
        QString program;
        QStringList args;
        int timeoutMs;
        ProcessRunner::Outcome expected;
        int exitCode;
    };
    const Case cases[] = {
        {"a missing program is not started", env.root() + "/nothing-here", {}, 5000,
         ProcessRunner::Outcome::NotStarted, -1},
        {"an exit code comes back", "/bin/sh", {"-c", "exit 3"}, 5000, ProcessRunner::Outcome::Finished, 3},
        {"a helper that hangs is stopped at the time-out", "/bin/sleep", {"30"}, 300,
         ProcessRunner::Outcome::TimedOut, -1},
    };
    for (const Case& c : cases) {
        const ProcessRunner::Result result = ProcessRunner::run(c.program, c.args, QString(), c.timeoutMs);
        EXPECT_EQ(result.outcome, c.expected) << c.name;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
    }
}
