#include "platform/os/instancelock.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

const char* const kHolderVariable = "QUARN_TEST_LOCK_HOLDER";
const QString kLockName = QStringLiteral("hvzu_mutex_very_unique_name");

// Another process that holds the lock until it is killed: this test program again, running
// only the holder case below.
class HolderProcess
{
public:
    explicit HolderProcess(const QString& runtimeDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kHolderVariable, "1");
        environment.insert("XDG_RUNTIME_DIR", runtimeDir);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_also_run_disabled_tests",
                         "--gtest_filter=InstanceLockHolder.DISABLED_HoldsTheLockUntilKilled"});
    }
    ~HolderProcess() { kill(); }

    bool waitUntilHolding()
    {
        while (m_process.waitForReadyRead(10000)) {
            if (m_process.readAll().contains("holding"))
                return true;
        }
        return false;
    }

    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

} // namespace

// Runs only as the helper process of the tests below (disabled, so test runs never list it).
TEST(InstanceLockHolder, DISABLED_HoldsTheLockUntilKilled)
{
    if (!qEnvironmentVariableIsSet(kHolderVariable))
        GTEST_SKIP() << "helper of the cross-process lock tests";
    InstanceLock lock(kLockName);
    ASSERT_EQ(lock.acquire(), InstanceLock::Result::Acquired);
    fputs("holding\n", stdout);
    fflush(stdout);
    QThread::sleep(120);
}

TEST(InstanceLock, SecondHolderInAnotherProcessIsRefusedUntilTheHolderIsKilled)
{
    quarn::test::TempEnv env;
    HolderProcess holder(env.runtimeDir());
    ASSERT_TRUE(holder.waitUntilHolding());

    InstanceLock second(kLockName);
    EXPECT_EQ(second.acquire(), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.isHeld());
    EXPECT_FALSE(second.release());

    holder.kill();
    EXPECT_EQ(second.acquire(), InstanceLock::Result::Acquired);
    EXPECT_TRUE(second.release());
}

TEST(InstanceLock, ReleaseLetsTheNextHolderInAndAnswersOnlyOnce)
{
    quarn::test::TempEnv env;
    InstanceLock first(kLockName);
    InstanceLock second(kLockName);
    ASSERT_EQ(first.acquire(), InstanceLock::Result::Acquired);
    EXPECT_EQ(second.acquire(), InstanceLock::Result::HeldElsewhere);

    EXPECT_TRUE(first.release());
    EXPECT_FALSE(first.release());
    EXPECT_EQ(second.acquire(), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, LockFileStaysInTheRuntimeFolderWhateverTheName)
{
    quarn::test::TempEnv env;
    const QString runtime = QDir(env.runtimeDir()).canonicalPath();
    for (const QString& name : {kLockName, QStringLiteral("../../escape"), QStringLiteral("/abs/path"),
                                QStringLiteral(".hidden"), QString()}) {
        const QFileInfo file(InstanceLock::lockFilePath(name));
        EXPECT_EQ(QDir(file.absolutePath()).canonicalPath(), runtime) << name.toStdString();
        EXPECT_FALSE(file.fileName().startsWith('.')) << name.toStdString();
    }
}

TEST(InstanceLock, LockFileThatCannotBeOpenedLeavesTheProcessUnlocked)
{
    quarn::test::TempEnv env;
    // A folder where the lock file should be.
    QDir().mkpath(InstanceLock::lockFilePath(kLockName));
    InstanceLock lock(kLockName);
    EXPECT_EQ(lock.acquire(), InstanceLock::Result::Unavailable);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_FALSE(lock.release());
}
