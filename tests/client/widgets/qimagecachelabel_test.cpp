#include "client/gamelibrary/imagecache/imgcachemgr.h"
#include "client/widgets/qcircleimagecachelabel.h"
#include "client/widgets/qimagecachelabel.h"

#include "pictureserver.h"
#include "resourcepack.h"
#include "tempenv.h"

#include <QMovie>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QImageCacheLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerResourcePack());
        ASSERT_TRUE(server.start());
        CSingleton<ImgCacheMgr>::Instance().setCacheFolder(env.root() + "/cache");
    }
    void TearDown() override { CSingleton<ImgCacheMgr>::Instance().releaseDownloader(); }

    quarn::test::TempEnv env;
    PictureServer server;
};

TEST_F(QImageCacheLabelTest, AFailedFetchIsTriedThreeTimesInAllThenTheDefaultShows)
{
    const struct
    {
        const char* name;
        int failures;
        bool picture;
        int requests;
    } cases[] = {
        {"two failures and a success show the picture", 2, true, 3},
        {"three failures show the default picture", 3, false, 3},
        {"a success at once needs one request", 0, true, 1},
    };
    for (const auto& c : cases) {
        const QString path = QStringLiteral("/retry-%1.png").arg(c.failures);
        server.setPicture(path, PictureServer::png(12, 9, Qt::darkGreen), c.failures);
        QImageCacheLabel label;
        label.resize(40, 40);
        label.setImageUrl(server.url(path));
        EXPECT_TRUE(label.isWaiting()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&label] { return !label.isWaiting(); }, 15000)) << c.name;
        EXPECT_EQ(server.requests(path), c.requests) << c.name;
        const QPixmap shown = label.pixmap(Qt::ReturnByValue);
        if (c.picture) {
            EXPECT_EQ(shown.size(), QSize(12, 9)) << c.name;
        } else {
            EXPECT_EQ(shown.toImage(), label.defaultImage().toImage()) << c.name;
        }
    }
}

TEST_F(QImageCacheLabelTest, EachNewPictureReleasesTheMovieOfTheOneBefore)
{
    // A 4x4 GIF of two frames.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396104000400f00000ff000000000021f904000a00000021ff0b4e4554534341"
        "5045322e3003010000002c0000000004000400000204848f09050021f904000a0000002c"
        "0000000004000400800000ff0000000204848f0905003b");
    server.setPicture("/first.gif", gif);
    server.setPicture("/second.gif", gif);
    server.setPicture("/still.png", PictureServer::png(6, 6, Qt::red));
    QImageCacheLabel label;
    const auto movies = [&label] { return label.findChildren<QMovie*>().size(); };
    const auto show = [&label](const QString& url) {
        label.setImageUrl(url);
        return QTest::qWaitFor([&label] { return !label.isWaiting(); }, 15000);
    };

    ASSERT_TRUE(show(server.url("/first.gif")));
    ASSERT_NE(label.movie(), nullptr);
    ASSERT_TRUE(show(server.url("/second.gif")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return movies() == 1; }, 2000)) << movies() << " movies";
    ASSERT_TRUE(show(server.url("/still.png")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return movies() == 0; }, 2000)) << movies() << " movies";
}

TEST_F(QImageCacheLabelTest, SchemeLessAddressesGetHttpInFront)
{
    const struct
    {
        const char* name;
        QString given;
        QString used;
    } cases[] = {
        {"a text beginning with // gets http:", "//host/a.png", "http://host/a.png"},
        {"a text beginning with :// gets http", "://host/a.png", "http://host/a.png"},
        {"a capital scheme stays as given", "HTTP://host/a.png", "HTTP://host/a.png"},
        {"a full address stays as given", "https://host/a.png", "https://host/a.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QImageCacheLabel::normalizedUrl(c.given), c.used) << c.name;
}

TEST_F(QImageCacheLabelTest, ALocalFileShowsAtOnceAndNothingShowsTheDefault)
{
    const QString file = env.root() + "/local.png";
    ASSERT_TRUE(QImage(7, 5, QImage::Format_ARGB32).save(file));
    QImageCacheLabel label;
    label.setImageUrl(file);
    EXPECT_FALSE(label.isWaiting());
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).size(), QSize(7, 5));

    label.setImageUrl(QString());
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).size(), QSize(28, 28));
}

TEST_F(QImageCacheLabelTest, TheWaitFramesScaleUnlessTheLabelIsRoomy)
{
    const struct
    {
        const char* name;
        QSize size;
        bool scaled;
    } cases[] = {
        {"a small label scales the frames", {40, 40}, true},
        {"a roomy label shows them at their own size", {100, 100}, false},
        {"a label that is low scales them", {100, 40}, true},
    };
    for (const auto& c : cases) {
        QImageCacheLabel label;
        label.resize(c.size);
        label.startAnimation();
        EXPECT_EQ(label.hasScaledContents(), c.scaled) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&label] { return !label.pixmap(Qt::ReturnByValue).isNull(); }, 5000));
        EXPECT_EQ(label.pixmap(Qt::ReturnByValue).size(), QSize(58, 58)) << c.name;
        label.stopAnimation();
        EXPECT_FALSE(label.hasScaledContents()) << c.name << " (the wish comes back)";
    }
}

TEST_F(QImageCacheLabelTest, TheCircleLabelReportsPressesAsItsOwnClick)
{
    QCircleImageCacheLabel label;
    label.resize(30, 30);
    QSignalSpy circle(&label, &QCircleImageCacheLabel::clicked);
    QSignalSpy base(static_cast<QImageCacheLabel*>(&label), &QImageCacheLabel::clicked);
    QTest::mousePress(&label, Qt::RightButton, Qt::NoModifier, QPoint(4, 6));
    ASSERT_EQ(circle.count(), 1);
    EXPECT_EQ(circle.at(0).at(0).toPoint(), QPoint(4, 6));
    EXPECT_EQ(base.count(), 0);
    label.setImageUrl(QString());
    label.grab();
}

} // namespace
