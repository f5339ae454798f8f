#include "updater/finishplan.h"
#include "updater/patchthread.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(FinishPlan, WhatEachResultLeadsTo)
{
    using M = FinishPlan::Message;
    struct Row
    {
        const char* description;
        int result;
        bool failedBefore;
        std::optional<int> recorded;
        M message;
        bool startClient;
        bool restartSelf;
        std::optional<bool> mark;
    };
    const Row rows[] = {
        {"a new version is recorded and the client starts", 42, false, 42, M::None, true, false, false},
        {"version 0 is a version too", 0, false, 0, M::None, true, false, false},
        {"the updater's own program came with it: restart, no client", 151515 + 42, false, 42, M::None, false, true, false},
        {"already current: the client starts, nothing recorded", PatchThread::kAlreadyCurrent, true, {}, M::None, true, false, false},
        {"network failure: shown, no client, so an offline client cannot loop", PatchThread::kNetworkFailure, false, {},
         M::NetworkError, false, false, {}},
        {"update failure: shown, no client", PatchThread::kUpdateFailure, false, {}, M::UpdateError, false, false, {}},
        {"the old failure code is an update failure", -1, false, {}, M::UpdateError, false, false, {}},
        {"a failure outside the list is shown and the client still starts", PatchThread::kUnlistedFailure, false, {},
         M::UpdateError, true, false, true},
        {"any other negative value is such a failure", -7, false, {}, M::UpdateError, true, false, true},
        {"the same failure twice in a row starts nothing", PatchThread::kUnlistedFailure, true, {}, M::UpdateError, false,
         false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        const FinishPlan plan = FinishPlan::forResult(row.result, row.failedBefore);
        EXPECT_EQ(plan.recordVersion, row.recorded);
        EXPECT_EQ(plan.message, row.message);
        EXPECT_EQ(plan.startClient, row.startClient);
        EXPECT_EQ(plan.restartSelf, row.restartSelf);
        EXPECT_EQ(plan.markFailure, row.mark);
    }
}

TEST(PatchThread, ProgressIsTheCheckedShareTruncated)
{
    const struct
    {
        int64_t total, done;
        int percent;
    } rows[] = {{0, 0, -1}, {3, 1, 33}, {3, 2, 66}, {3, 3, 100}, {int64_t(1) << 40, int64_t(1) << 39, 50}};
    for (const auto& row : rows)
        EXPECT_EQ(PatchThread::percentOf(row.total, row.done), row.percent) << row.total << "/" << row.done;
}

TEST(PatchThread, TheBarFollowsDownloadAndCheckWithoutGoingBack)
{
    PatchThread thread({"https://127.0.0.1:1/apiv1", "https://127.0.0.1:1/game"});
    QSignalSpy progress(&thread, &PatchThread::signalGUI);
    thread.OnCompleteState(0, 0);
    thread.OnDownloadState(300, 100, 300);
    thread.OnDownloadState(300, 300, 300);
    thread.OnCompleteState(3, 1); // the final check starts again from zero
    thread.OnCompleteState(3, 3);
    QList<int> shown;
    for (const QList<QVariant>& signal : progress)
        shown << signal.at(0).toInt();
    EXPECT_EQ(shown, (QList<int>{33, 100}));
}

// The engine's end-of-run callbacks, in the order it may send them: the first end counts,
// and the window hears of it exactly once.
TEST(PatchThread, OneEndPerRun)
{
    using Call = std::function<void(PatchThread&)>;
    const auto error = [](int code) { return Call([code](PatchThread& t) { t.OnError(LibVex::errorCode(code), "x"); }); };
    const auto state = [](int s) { return Call([s](PatchThread& t) { t.OnState(LibVex::downloadState(s)); }); };
    struct Row
    {
        const char* description;
        std::vector<Call> calls;
        int ends;
        int result;
    };
    const Row rows[] = {
        {"a network error, then the terminal state", {error(50003), state(0)}, 1, PatchThread::kNetworkFailure},
        {"a listed failure", {error(80002), state(0)}, 1, PatchThread::kUpdateFailure},
        {"an error outside the list still ends with the terminal state", {error(50000), state(0)}, 1,
         PatchThread::kUnlistedFailure},
        {"an error outside the list alone does not end the run", {error(50002)}, 0, PatchThread::kUnlistedFailure},
        {"already current", {state(21)}, 1, PatchThread::kAlreadyCurrent},
        {"the meta document alone does not end the run", {state(6)}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        PatchThread thread({"https://127.0.0.1:1/apiv1", "https://127.0.0.1:1/game"});
        QSignalSpy finished(&thread, &QThread::finished);
        QSignalSpy progress(&thread, &PatchThread::signalGUI);
        for (const Call& call : row.calls)
            call(thread);
        for (const Call& call : row.calls)
            call(thread); // a late repeat changes nothing
        if (row.ends) {
            EXPECT_TRUE(finished.count() > 0 || finished.wait(5000));
        }
        QTest::qWait(100);
        EXPECT_EQ(finished.count(), row.ends);
        EXPECT_EQ(thread.result(), row.result);
        EXPECT_EQ(progress.count(), row.ends) << "the end reports 100 %";
    }
}

// Each cause of a failure reaches the window as its own result, so its message says what
// happened; another updater at work on the folder is no failure of this one.
TEST(PatchThread, AnErrorEndsTheRunWithItsCause)
{
    const struct
    {
        int code;
        const char* text;
        int result;
    } rows[] = {
        {50003, "latest version request fail", PatchThread::kNetworkFailure},
        {50006, "last meta receive error : signature refused", PatchThread::kPublicationRefused},
        {60004, "Unzip error : /a (disk full)", PatchThread::kDiskFull},
        {50004, "[50004] download write error /a : 28 (disk full)", PatchThread::kDiskFull},
        {50004, "swap fail : cannot keep /a", PatchThread::kUpdateFailure},
        {80001, "install root in use by another run : /x", PatchThread::kAnotherRun},
        {80001, "work folder create fail [20] : /x/__map", PatchThread::kUpdateFailure},
        {80002, "ER_FINAL_CHECK_FAIL", PatchThread::kUpdateFailure},
        {50000, "download base error", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PatchThread::resultForError(row.code, row.text), row.result) << row.code << " " << row.text;
}

TEST(FinishPlan, EachCauseHasItsMessageAndAnotherRunNone)
{
    using M = FinishPlan::Message;
    const struct
    {
        int result;
        M message;
    } rows[] = {{PatchThread::kPublicationRefused, M::PublicationRefused},
                {PatchThread::kDiskFull, M::DiskFull},
                {PatchThread::kAnotherRun, M::None}};
    for (const auto& row : rows) {
        const FinishPlan plan = FinishPlan::forResult(row.result, false);
        EXPECT_EQ(plan.message, row.message) << row.result;
        EXPECT_FALSE(plan.startClient) << "the updater at work starts the client";
        EXPECT_FALSE(plan.recordVersion.has_value());
        EXPECT_FALSE(plan.markFailure.has_value());
    }
}
