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

TEST(PreparedPictures, ASizeIsThePicturesOwnPreparedOrNotAndNoneForWhatIsNoPicture)
{
    ASSERT_TRUE(registerResourcePack());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList pictures{QStringLiteral(":/Login/resource/main/Login/btn_close_nor.png"),
                         QStringLiteral(":/Login/resource/main/Login/quarn_logo.png"),
                         QStringLiteral(":/Login/resource/main/Login/inputbox_nor.png"),
                         QStringLiteral(":/Login/resource/main/Login/btn_login_nor.png")};
    for (const QSize& size : {QSize(1, 1), QSize(300, 7), QSize(4000, 1)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        pictures << dir.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height()));
        ASSERT_TRUE(image.save(pictures.last(), "PNG"));
    }
    for (const QString& path : pictures)
        EXPECT_EQ(PreparedPictures::size(path), PreparedPictures::read(path).size()) << qPrintable(path);
    PreparedPictures::prepare(pictures.mid(0, 2));
    EXPECT_EQ(PreparedPictures::size(pictures[0]), PreparedPictures::read(pictures[0]).size()) << "prepared";

    const QString text = dir.filePath(QStringLiteral("text.png"));
    const QString cut = dir.filePath(QStringLiteral("cut.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all, only words");
    file.close();
    QFile whole(pictures.last());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile part(cut);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(20));
    part.close();
    for (const QString& path : {text, cut, dir.filePath(QStringLiteral("missing.png"))})
        EXPECT_FALSE(PreparedPictures::size(path).isValid()) << qPrintable(path);
}
