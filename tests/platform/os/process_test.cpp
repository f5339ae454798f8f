#include "platform/os/process.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

TEST(Process, EveryArgumentReachesTheProgramWholeAndUninterpreted)
{
    quarn::test::TempEnv env;
    const QString dir = env.root() + "/made";
    QDir().mkpath(dir);
    // Names a shell would split, expand or run as a second command.
    const QStringList names = {"with space", "semi;touch pwned", "$(touch pwned)", "`touch pwned`",
                               "star*", "quote'\"", "pipe|touch pwned"};
    QStringList arguments;
    for (const QString& name : names)
        arguments << dir + '/' + name;

    ASSERT_TRUE(Process::startDetached("/usr/bin/touch", arguments));

    QSet<QString> expected(names.begin(), names.end());
    QSet<QString> made;
    for (int i = 0; i < 100 && made != expected; ++i) {
        QTest::qWait(50);
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        made = QSet<QString>(entries.begin(), entries.end());
    }
    EXPECT_EQ(made, expected);
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/pwned"));
}

TEST(Process, MissingProgramIsReportedAsNotStarted)
{
    quarn::test::TempEnv env;
    EXPECT_FALSE(Process::startDetached(env.root() + "/no-such-program", {}));
    EXPECT_FALSE(Process::startDetached(QString(), {}));
}

TEST(Process, ASecretReachesTheProgramOnlyThroughItsInput)
{
    quarn::test::TempEnv env;
    const QString out = env.root() + "/got";
    qint64 pid = 0;
    // The program reads its input to the end: the pipe's other end is closed once it started.
    ASSERT_TRUE(Process::startDetachedWithInput("/bin/sh", {"-c", "cat > \"$0.part\"; mv \"$0.part\" \"$0\"", out},
                                                env.root(), "secret-token-42\n", &pid));
    EXPECT_GT(pid, 0);
    for (int i = 0; i < 200 && !QFileInfo::exists(out); ++i)
        QTest::qWait(50);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "secret-token-42\n");
    EXPECT_FALSE(Process::startDetachedWithInput(env.root() + "/no-such-program", {}, env.root(), "x"));
    EXPECT_FALSE(Process::startDetachedWithInput("/bin/sh", {}, env.root(), QByteArray(5000, 'x')))
        << "more than the pipe holds at once";
}
