#include "client/widgets/preparedpictures.h"

#include "resourcepack.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList writePictures(const QTemporaryDir& dir, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(30 + i, 20, QImage::Format_ARGB32);
        image.fill(QColor(10 * i, 255 - 10 * i, 128, 200));
        paths << dir.filePath(QStringLiteral("p%1.png").arg(i));
        image.save(paths.last(), "PNG");
    }
    return paths;
}

bool imageFormatPluginMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

TEST(PreparedPictures, PicturesAskedForWhileAnotherThreadPreparesThemAreTheFileItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList paths = writePictures(dir, 12);
    const std::unique_ptr<QThread> preparing(QThread::create([paths] { PreparedPictures::prepare(paths); }));
    preparing->start();
    // From the last one back, so that some are still queued, one may be on the way, and some are done.
    for (int i = paths.size() - 1; i >= 0; --i) {
        const QImage picture = PreparedPictures::picture(paths[i]);
        EXPECT_EQ(picture, QImage(paths[i])) << qPrintable(paths[i]);
    }
    preparing->wait();
    EXPECT_EQ(PreparedPictures::picture(paths[0]), QImage(paths[0])) << "a prepared picture serves every asker";
}

TEST(PreparedPictures, APictureNeverPreparedIsReadAndAMissingOneIsNull)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList paths = writePictures(dir, 1);
    EXPECT_EQ(PreparedPictures::picture(paths[0]), QImage(paths[0]));
    EXPECT_EQ(PreparedPictures::size(paths[0]), QSize(30, 20));
    EXPECT_TRUE(PreparedPictures::picture(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

TEST(PreparedPictures, ReadingAPictureLoadsNoImageFormatPlugin)
{
    ASSERT_TRUE(registerResourcePack());
    if (imageFormatPluginMapped())
        GTEST_SKIP() << "an earlier case of this program loaded the plugins";
    const QString path = QStringLiteral(":/Login/resource/main/Login/btn_minimum_nor.png");
    EXPECT_EQ(PreparedPictures::size(path), QSize(24, 24));
    EXPECT_FALSE(PreparedPictures::read(path).isNull());
    EXPECT_FALSE(imageFormatPluginMapped());
}
