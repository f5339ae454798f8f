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

// A member's picture shows in several panels at once: the labels asking while it downloads wait
// for that one download, also when the label that started it goes first.
TEST_F(QProfileTest, LabelsAskingTogetherShareOneDownload)
{
    for (const bool firstGoes : {false, true}) {
        QPixmapCache::clear();
        QFile::remove(env.folder() + "/data/profile/avatar.png");
        const QString key = firstGoes ? QStringLiteral("104@localhost") : QStringLiteral("103@localhost");
        const QString address = url + (firstGoes ? "&first=goes" : "");
        const int before = downloads();
        auto first = std::make_unique<QProfile>();
        std::vector<std::unique_ptr<QProfile>> others;
        std::vector<std::unique_ptr<QSignalSpy>> finished;
        first->setImageFromCache(key);
        first->setProfileImageUrl(address);
        for (int i = 0; i < 3; ++i) {
            others.push_back(std::make_unique<QProfile>());
            others.back()->setImageFromCache(key);
            finished.push_back(std::make_unique<QSignalSpy>(others.back().get(), &QProfile::signal_downloadFinished));
            others.back()->setProfileImageUrl(address);
            EXPECT_TRUE(others.back()->isDownloading());
        }
        if (firstGoes)
            first.reset();
        for (size_t i = 0; i < others.size(); ++i) {
            ASSERT_TRUE(finished[i]->count() > 0 || finished[i]->wait(10000)) << i << " firstGoes " << firstGoes;
            EXPECT_TRUE(finished[i]->first().first().toBool());
            EXPECT_EQ(centre(others[i]->getPixmap()), QColor(10, 200, 30)) << i;
            EXPECT_FALSE(others[i]->isDownloading());
        }
        // One download; when its label went first, one more at most (whether the first reached
        // the server before it was dropped is the network's affair).
        if (firstGoes)
            EXPECT_LE(downloads() - before, 2);
        else
            EXPECT_EQ(downloads() - before, 1);
    }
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
