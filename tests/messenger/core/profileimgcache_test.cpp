// Which profile picture lies on disk for a member, and from which version of its address.
#include "messenger/core/idlechecker.h"
#include "messenger/core/profileimgcache.h"
#include "messengertestenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ProfileImgCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(QDir().mkpath(env.folder() + "/data/profile"));
        ASSERT_TRUE(picture.save(env.folder() + "/data/profile/u1.png"));
    }

    quarn::test::MessengerTestEnv env{false};
};

TEST_F(ProfileImgCacheTest, VersionOfTheAddressDecides)
{
    ProfileImgCache* cache = ProfileImgCache::Instance();
    cache->addImage("101@localhost", QUrl("http://img.example/p/u1.png?100"));
    EXPECT_FALSE(cache->getCachedImageIfCurrent("101@localhost", "http://img.example/p/u1.png?100").isNull());
    EXPECT_TRUE(cache->getCachedImageIfCurrent("101@localhost", "http://img.example/p/u1.png?101").isNull());
    EXPECT_FALSE(cache->getCachedImage("101@localhost").isNull());
    EXPECT_TRUE(cache->getCachedImage("").isNull());

    cache->addImage("102@localhost", QUrl("http://img.example/p/u1.png"));
    EXPECT_TRUE(cache->getCachedImage("102@localhost").isNull()) << "no version, never a picture";

    cache->addImage("103@localhost", QUrl("http://img.example/p/u1.png?7?8"));
    EXPECT_FALSE(cache->getCachedImageIfCurrent("103@localhost", "http://img.example/p/u1.png?7").isNull());
}

TEST_F(ProfileImgCacheTest, FileNamesNeverComeFromAServerPath)
{
    const struct
    {
        const char* url;
        const char* name;  // empty: a hash of the address
    } cases[] = {
        {"http://img.example/a/u1.png?1", "u1.png"},
        {"http://img.example/a/..%2F..%2Fevil.png?1", "evil.png"},
        {"http://img.example/a/%2Fetc%2Fpasswd", "passwd"},
        {"http://img.example/a/.hidden", ""},
        {"http://img.example/a/..", ""},
        {"http://img.example/a/name%20with%20blanks.png", ""},
    };
    for (const auto& c : cases) {
        const QString name = ProfileImgCache::fileNameFor(QUrl(c.url));
        if (*c.name)
            EXPECT_EQ(name, c.name) << c.url;
        else
            EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}(\\.[A-Za-z0-9]+)?$").match(name).hasMatch()) << c.url << " " << name.toStdString();
    }
}

TEST_F(ProfileImgCacheTest, IndexIsSealedAndSurvivesARestart)
{
    ProfileImgCache::Instance()->addImage("101@localhost", QUrl("http://img.example/p/u1.png?100"));
    ProfileImgCache::saveAndClose();
    QFile index(env.folder() + "/data/cache/cache_profileimg.json");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_FALSE(index.readAll().contains("101@localhost")) << "the index is sealed";
    EXPECT_FALSE(ProfileImgCache::Instance()->getCachedImage("101@localhost").isNull());
}

TEST(IdleChecker, ReportsEachChangeOnce)
{
    quint32 idle = 0;
    IdleChecker checker(900000, [&idle] { return idle; });
    QSignalSpy idleSpy(&checker, &IdleChecker::signal_OnIdle);
    QSignalSpy activeSpy(&checker, &IdleChecker::signal_OnActive);
    const struct
    {
        quint32 idleMs;
        int idleSignals;
        int activeSignals;
    } steps[] = {{1000, 0, 0}, {899999, 0, 0}, {900000, 1, 0}, {950000, 1, 0}, {10, 1, 1}, {20, 1, 1}};
    for (const auto& s : steps) {
        idle = s.idleMs;
        checker.slot_OnTimer();
        EXPECT_EQ(idleSpy.count(), s.idleSignals) << s.idleMs;
        EXPECT_EQ(activeSpy.count(), s.activeSignals) << s.idleMs;
    }
}

} // namespace
