#include "platform/os/startedprocesses.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

TEST(StartedProcesses, TrustsTheClientItsProcessesAndTheirDescendantsOnly)
{
    StartedProcesses& processes = StartedProcesses::instance();
    EXPECT_TRUE(processes.isStartedByClient(QCoreApplication::applicationPid())) << "the client itself";
    EXPECT_FALSE(processes.isStartedByClient(1)) << "the system's first process is nobody we started";
    EXPECT_FALSE(processes.isStartedByClient(0));

    // A detached program is no child of ours once started; only the record makes it ours.
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached("sleep", {"5"}, QString(), &pid));
    EXPECT_FALSE(processes.isStartedByClient(pid));
    processes.add(pid);
    EXPECT_TRUE(processes.isStartedByClient(pid));
    EXPECT_NE(StartedProcesses::startTime(pid), 0u);
    processes.remove(pid);
    EXPECT_FALSE(processes.isStartedByClient(pid));
    ::kill(static_cast<pid_t>(pid), SIGTERM);

    QProcess child;
    child.start("sleep", {"5"});
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(processes.isStartedByClient(child.processId())) << "a child of the client";
    child.kill();
    child.waitForFinished();
}
