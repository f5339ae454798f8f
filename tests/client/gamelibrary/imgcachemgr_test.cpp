#include "client/gamelibrary/imagecache/imgcachemgr.h"

#include "pictureserver.h"
#include "tempenv.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Receiver : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        bool success;
        QString url;
        QString path;
    };
    QList<Answer> answers;

public slots:
    void onCacheImageDone(bool success, QString url, QString path)
    {
        answers.append({success, url, path});
        emit answered();
    }

signals:
    void answered();
};

class ImgCacheMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        cache.setCacheFolder(env.root() + "/cache");
    }

    // Waits for the next answer; the server runs on this thread, so the loop must spin.
    bool waitForAnswers(Receiver& receiver, int count)
    {
        QSignalSpy spy(&receiver, &Receiver::answered);
        while (receiver.answers.size() < count) {
            if (!spy.wait(10000))
                return false;
        }
        return true;
    }

    quarn::test::TempEnv env;
    PictureServer server;
    ImgCacheMgr cache;
};

TEST_F(ImgCacheMgrTest, AnswersLaterWithAReadableFileAndServesTheSecondRequestFromDisk)
{
    server.setPicture("/a.png", PictureServer::png(10, 6, Qt::red));
    Receiver receiver;

    cache.requestImage(server.url("/a.png"), &receiver, "onCacheImageDone");
    EXPECT_TRUE(receiver.answers.isEmpty()) << "the answer must not arrive inside the request";
    ASSERT_TRUE(waitForAnswers(receiver, 1));
    const Receiver::Answer first = receiver.answers.first();
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.url, server.url("/a.png"));
    EXPECT_EQ(QImage(first.path).size(), QSize(10, 6));
    EXPECT_TRUE(first.path.startsWith(env.root() + "/cache/"));

    cache.requestImage(server.url("/a.png"), &receiver, "onCacheImageDone");
    EXPECT_EQ(receiver.answers.size(), 1) << "a cached answer is queued too";
    ASSERT_TRUE(waitForAnswers(receiver, 2));
    EXPECT_TRUE(receiver.answers.at(1).success);
    EXPECT_EQ(receiver.answers.at(1).path, first.path);
    EXPECT_EQ(server.requests("/a.png"), 1);
}

// Without a program folder the cache has no folder of its own: it keeps nothing anywhere, not
// in "/cache" nor beside the current folder, and asks no server.
TEST_F(ImgCacheMgrTest, WithoutAProgramFolderNothingIsFetchedOrKept)
{
    env.enterFolder(env.root() + "/elsewhere");
    ImgCacheMgr homeless;
    homeless.setCacheFolder(QString());
    Receiver receiver;
    // Nothing listens there, so even a cache that did fetch would write nothing.
    const QString path = homeless.requestImage("http://127.0.0.1:1/a.png", &receiver, "onCacheImageDone");
    ASSERT_TRUE(path.isEmpty()) << path.toStdString();
    ASSERT_TRUE(waitForAnswers(receiver, 1));
    EXPECT_FALSE(receiver.answers.first().success);
    homeless.clearCache();
    EXPECT_TRUE(QDir(env.root() + "/elsewhere").isEmpty());
}

TEST_F(ImgCacheMgrTest, AnEntryOfTheIndexSurvivesANewCacheObject)
{
    server.setPicture("/kept.png", PictureServer::png(4, 4, Qt::blue));
    Receiver receiver;
    cache.requestImage(server.url("/kept.png"), &receiver, "onCacheImageDone");
    ASSERT_TRUE(waitForAnswers(receiver, 1));

    ImgCacheMgr later;
    later.setCacheFolder(env.root() + "/cache");
    later.requestImage(server.url("/kept.png"), &receiver, "onCacheImageDone");
    ASSERT_TRUE(waitForAnswers(receiver, 2));
    EXPECT_TRUE(receiver.answers.at(1).success);
    EXPECT_EQ(server.requests("/kept.png"), 1);
}

TEST_F(ImgCacheMgrTest, FailuresAreAnsweredFalseAndNotCached)
{
    server.setPicture("/busy.png", PictureServer::png(4, 4, Qt::green), 1);
    server.setPicture("/page.png", QByteArray("<html>not a picture</html>"));
    const struct
    {
        const char* name;
        QString url;
    } cases[] = {
        {"a server error", server.url("/busy.png")},
        {"a missing picture", server.url("/missing.png")},
        {"a body that is no picture", server.url("/page.png")},
        {"an address that is not http", QStringLiteral("ftp://127.0.0.1/x.png")},
        {"a text that is no address", QStringLiteral("not an address")},
    };
    for (const auto& c : cases) {
        Receiver receiver;
        cache.requestImage(c.url, &receiver, "onCacheImageDone");
        EXPECT_TRUE(receiver.answers.isEmpty()) << c.name;
        ASSERT_TRUE(waitForAnswers(receiver, 1)) << c.name;
        EXPECT_FALSE(receiver.answers.first().success) << c.name;
        EXPECT_EQ(receiver.answers.first().url, c.url) << c.name;
    }

    Receiver again;
    cache.requestImage(server.url("/busy.png"), &again, "onCacheImageDone");
    ASSERT_TRUE(waitForAnswers(again, 1));
    EXPECT_TRUE(again.answers.first().success) << "a failure must not be remembered";
    EXPECT_EQ(server.requests("/busy.png"), 2);
}

TEST_F(ImgCacheMgrTest, AReceiverDestroyedBeforeItsAnswerGetsNone)
{
    server.setPicture("/late.png", PictureServer::png(4, 4, Qt::red));
    Receiver survivor;
    {
        auto doomed = std::make_unique<Receiver>();
        cache.requestImage(server.url("/late.png"), doomed.get(), "onCacheImageDone");
        cache.requestImage(server.url("/late.png"), &survivor, "onCacheImageDone");
    }
    ASSERT_TRUE(waitForAnswers(survivor, 1));
    EXPECT_TRUE(survivor.answers.first().success);
    EXPECT_EQ(server.requests("/late.png"), 1) << "requests of one address share one fetch";
}

TEST_F(ImgCacheMgrTest, ClearingRemovesTheFilesAndTheNextRequestFetchesAgain)
{
    server.setPicture("/c.png", PictureServer::png(4, 4, Qt::red));
    Receiver receiver;
    cache.requestImage(server.url("/c.png"), &receiver, "onCacheImageDone");
    ASSERT_TRUE(waitForAnswers(receiver, 1));
    const QString path = receiver.answers.first().path;

    cache.clearCache();
    EXPECT_FALSE(QFile::exists(path));
    cache.requestImage(server.url("/c.png"), &receiver, "onCacheImageDone");
    ASSERT_TRUE(waitForAnswers(receiver, 2));
    EXPECT_TRUE(receiver.answers.at(1).success);
    EXPECT_EQ(server.requests("/c.png"), 2);
}

TEST_F(ImgCacheMgrTest, ADamagedIndexNeverReachesFilesOutsideTheCache)
{
    const QString outside = env.writeFile("precious.txt", "keep me");
    env.writeFile("cache/index.json",
                  R"({"http://x/a.png": {"file": "../precious.txt", "time": 0},
                      "http://x/b.png": {"file": "/etc/hostname", "time": 0}})");
    ImgCacheMgr damaged;
    damaged.setCacheFolder(env.root() + "/cache");
    damaged.clearCache();
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(ImgCacheMgrTest, ReleasingTheDownloaderAnswersTheFetchInFlight)
{
    // Nothing answers on this port's path until the server gets a turn of the event loop,
    // so the fetch is still in flight when the downloader goes.
    server.setPicture("/slow.png", PictureServer::png(4, 4, Qt::red));
    Receiver receiver;
    cache.requestImage(server.url("/slow.png"), &receiver, "onCacheImageDone");
    cache.releaseDownloader();
    ASSERT_TRUE(waitForAnswers(receiver, 1));
    EXPECT_FALSE(receiver.answers.first().success);
}

} // namespace

#include "imgcachemgr_test.moc"
