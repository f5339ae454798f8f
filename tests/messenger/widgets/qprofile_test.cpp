// The profile picture label against the test platform's file service: one download per label,
// the picture shown, kept on disk and found again; refused hosts and failures.
#include "widgetkit.h"

#include "messenger/core/profileimgcache.h"
#include "messenger/widgets/qprofile.h"

#include "testplatform/fixtures.h"
#include "testplatform/recorder.h"
#include "testplatform/testplatform.h"

#include <QBuffer>
#include <QFile>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPixmapCache::clear();
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        picture.save(&bytes, "PNG");
        env.env().writeFile("fixtures/files/avatar.png", bytes.data());
        env.env().writeFile("fixtures/platform.json", "{}");
        platform = std::make_unique<testplatform::TestPlatform>(
            testplatform::TestPlatform::Options{env.env().root() + "/fixtures", QString(), 0, 0});
        ASSERT_TRUE(platform->start()) << platform->errorString().toStdString();
        env.env().setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        env.setSettings("fileHosts=127.0.0.1\n");
        url = platform->httpsOrigin() + "/file/download/avatar.png?v=3";
    }
    int downloads() const { return platform->recorder().records("messengerfile").size(); }
    static QColor centre(const QPixmap& picture) { return picture.toImage().pixelColor(10, 10); }

    quarn::test::WidgetKitEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;
    QString url;
};

TEST_F(QProfileTest, DownloadsOnceShowsKeepsAndFindsThePictureAgain)
{
    QProfile label;
    label.resize(50, 50);
    label.setProfileImageUrl(url);
    EXPECT_FALSE(label.isDownloading()) << "no key yet: nothing happens";

    label.setImageFromCache(QStringLiteral("101@localhost"));
    QSignalSpy finished(&label, &QProfile::signal_downloadFinished);
    label.setProfileImageUrl(url);
    label.setProfileImageUrl(url);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(downloads(), 1) << "a second call while one runs starts none";
    EXPECT_EQ(centre(label.getPixmap()), QColor(10, 200, 30));
    EXPECT_TRUE(QFile::exists(env.folder() + "/data/profile/avatar.png"));

    QProfile again;
    again.setImageFromCache(QStringLiteral("101@localhost"));
    EXPECT_EQ(centre(again.getPixmap()), QColor(10, 200, 30)) << "from the disk cache";
    QPixmapCache::clear();
    again.setProfileImageUrl(url);
    EXPECT_FALSE(again.isDownloading()) << "the kept version is current";
    EXPECT_EQ(downloads(), 1);
}

TEST_F(QProfileTest, AFailedDownloadKeepsThePictureAndMayBeRetried)
{
    QProfile label;
    label.setImageFromCache(QStringLiteral("102@localhost"));
    const QColor before = centre(label.getPixmap());
    QSignalSpy finished(&label, &QProfile::signal_downloadFinished);
    label.setProfileImageUrl(platform->httpsOrigin() + "/file/download/missing.png");
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(centre(label.getPixmap()), before);
    EXPECT_FALSE(label.isDownloading());
    label.setProfileImageUrl(url);
    EXPECT_TRUE(label.isDownloading());
    ASSERT_TRUE(finished.wait(10000));
}

TEST_F(QProfileTest, PicturesComeOnlyFromThePlatformsFileHosts)
{
    env.setSettings("fileHosts=files.example\n");
    QProfile label;
    label.setImageFromCache(QStringLiteral("103@localhost"));
    label.setProfileImageUrl(url);
    EXPECT_FALSE(label.isDownloading());
    label.setProfileImageUrl("file:///etc/passwd");
    EXPECT_FALSE(label.isDownloading());
    QTest::qWait(100);
    EXPECT_EQ(downloads(), 0);
}

TEST_F(QProfileTest, DotColoursByPresence)
{
    const std::vector<std::pair<int, QString>> cases = {
        {0, "#10c684"}, {4, "#10c684"}, {2, "#ffb400"}, {3, "#d93b3b"}, {5, "#aaaaaa"}, {1, "#aaaaaa"}, {42, "#aaaaaa"}};
    for (const auto& [state, colour] : cases)
        EXPECT_EQ(QProfile::dotColour(state).name(), colour) << state;
}

TEST_F(QProfileTest, TheDotIsCutIntoTheCorner)
{
    QProfile label;
    label.resize(50, 50);
    QImage red(50, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    label.setPixmap(QPixmap::fromImage(red));
    label.setPresenceState(3);
    const QImage shot = label.grab().toImage();
    EXPECT_EQ(shot.pixelColor(46, 46).name(), "#d93b3b") << "the dot's centre";
    EXPECT_EQ(shot.pixelColor(25, 25).name(), "#ff0000") << "the picture";
    EXPECT_LT(shot.pixelColor(42, 46).alpha(), 40) << "the transparent ring";
    EXPECT_EQ(shot.pixelColor(1, 1).alpha(), 0) << "outside the circle";
}

} // namespace
