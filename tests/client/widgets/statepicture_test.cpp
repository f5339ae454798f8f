#include "client/widgets/statepicture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A picture of one colour with an edge of one pixel in another.
QString writePicture(const QTemporaryDir& dir, const char* name, QSize size, QColor fill, QColor edge)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(edge);
    for (int y = 1; y < size.height() - 1; ++y)
        for (int x = 1; x < size.width() - 1; ++x)
            image.setPixelColor(x, y, fill);
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    image.save(path, "PNG");
    return path;
}

QColor at(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

class StatePictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pictures = {writePicture(dir, "normal", {20, 10}, Qt::red, Qt::black),
                    writePicture(dir, "hover", {20, 10}, Qt::green, Qt::black),
                    writePicture(dir, "pressed", {20, 10}, Qt::blue, Qt::black)};
    }

    QTemporaryDir dir;
    StatePicture::Pictures pictures;
};

} // namespace

TEST_F(StatePictureTest, AButtonShowsThePictureOfItsState)
{
    const struct
    {
        const char* name;
        bool hovered;
        bool down;
        bool enabled;
        QColor shown;
    } cases[] = {
        {"at rest, the normal picture", false, false, true, Qt::red},
        {"under the pointer, the hover picture", true, false, true, Qt::green},
        {"held down, the pressed picture", false, true, true, Qt::blue},
        {"held down under the pointer, the pressed picture still", true, true, true, Qt::blue},
        {"disabled under the pointer, the normal picture", true, false, false, Qt::red},
    };
    for (const auto& c : cases) {
        QPushButton button;
        button.setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
        button.resize(40, 20);
        StatePicture* const picture =
            StatePicture::attach(&button, pictures, StatePicture::Fit::Stretch, StatePicture::Layer::Over, 1);
        button.setEnabled(c.enabled);
        button.setAttribute(Qt::WA_UnderMouse, c.hovered);
        button.setDown(c.down);
        EXPECT_EQ(at(button, {20, 10}), c.shown) << c.name;
        EXPECT_EQ(picture->currentPath(), c.shown == Qt::red ? pictures.normal
                                          : c.shown == Qt::green ? pictures.hover
                                                                  : pictures.pressed)
            << c.name;
    }
}

TEST_F(StatePictureTest, AStretchedPictureKeepsItsEdgeAndATiledOneRepeats)
{
    QPushButton stretched;
    stretched.setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    stretched.resize(40, 20);
    StatePicture::attach(&stretched, {pictures.normal, {}, {}}, StatePicture::Fit::Stretch, StatePicture::Layer::Over, 1);
    const QImage drawn = stretched.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black)) << "the edge stays one pixel at the corner";
    EXPECT_EQ(drawn.pixelColor(39, 19), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::red)) << "and one pixel only";
    EXPECT_EQ(drawn.pixelColor(38, 18), QColor(Qt::red));

    QPushButton tiled;
    tiled.setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    tiled.resize(50, 10);
    StatePicture::attach(&tiled, {pictures.normal, {}, {}}, StatePicture::Fit::Tile, StatePicture::Layer::Over);
    const QImage repeated = tiled.grab().toImage();
    EXPECT_EQ(repeated.pixelColor(19, 5), QColor(Qt::black)) << "the first copy ends at its own width";
    EXPECT_EQ(repeated.pixelColor(20, 5), QColor(Qt::black)) << "the second begins with its edge";
    EXPECT_EQ(repeated.pixelColor(25, 5), QColor(Qt::red));
}

TEST_F(StatePictureTest, AFieldShowsItsHoverPictureWhileItHasTheFocusAndItsTextOverThePicture)
{
    QLineEdit field;
    field.setStyleSheet(QStringLiteral("QLineEdit{border:none; background:transparent; color:#ffffff;}"));
    field.resize(20, 10);
    StatePicture* const picture =
        StatePicture::attach(&field, pictures, StatePicture::Fit::Tile, StatePicture::Layer::Under, 0, true);
    EXPECT_EQ(picture->currentPath(), pictures.normal);
    field.show();
    QApplication::setActiveWindow(&field);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    ASSERT_TRUE(field.hasFocus());
    EXPECT_EQ(picture->currentPath(), pictures.hover);
    EXPECT_EQ(at(field, {10, 9}), QColor(Qt::black)) << "the picture is drawn under the field";
}
