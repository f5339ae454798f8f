#include "client/signin/logindialog.h"
#include "client/widgets/statepicture.h"

#include "tempenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QResource>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage drawn(QWidget* widget)
{
    return widget->grab().toImage();
}

} // namespace

// The controls draw their pictures themselves: each still shows its hover and pressed pictures,
// and what the dialog shows as it opens is among the pictures decoded before it opens.
TEST(SignInPictures, EveryControlShowsItsHoverAndPressedPicturesAndTheFirstOnesArePrepared)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    ASSERT_TRUE(QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc"));
    LoginDialog dialog{QString(), QString()};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList first = LoginDialog::firstPictures();

    const QList<StatePicture*> pictures = dialog.findChildren<StatePicture*>();
    int hovered = 0;
    int pressed = 0;
    for (StatePicture* picture : pictures) {
        auto* const widget = qobject_cast<QWidget*>(picture->parent());
        ASSERT_NE(widget, nullptr);
        const QString at = widget->metaObject()->className() + QStringLiteral(" at ") +
                           QString::number(widget->x()) + "," + QString::number(widget->y());
        EXPECT_TRUE(first.contains(picture->currentPath())) << qPrintable(at);
        // The banner's own button and the labels have one picture only.
        const bool oneOnly = widget->parentWidget() != dialog.panel() || !(qobject_cast<QAbstractButton*>(widget) ||
                                                                           qobject_cast<QLineEdit*>(widget));
        if (oneOnly)
            continue;
        widget->clearFocus();
        const QImage normal = drawn(widget);
        widget->setAttribute(Qt::WA_UnderMouse, true);
        const QImage hover = drawn(widget);
        EXPECT_NE(hover, normal) << qPrintable(at) << ": the hover picture";
        ++hovered;
        if (auto* const button = qobject_cast<QAbstractButton*>(widget)) {
            button->setDown(true);
            EXPECT_NE(drawn(widget), hover) << qPrintable(at) << ": the pressed picture";
            button->setDown(false);
            ++pressed;
        }
        widget->setAttribute(Qt::WA_UnderMouse, false);
        EXPECT_EQ(drawn(widget), normal) << qPrintable(at) << ": back to the normal picture";
    }
    EXPECT_EQ(hovered, 7) << "two fields, the sign-in button, minimise, close and the two social buttons";
    EXPECT_EQ(pressed, 5);
}
