#include "client/widgets/advancepushbutton.h"
#include "client/widgets/notifybutton.h"
#include "client/widgets/qanibutton.h"

#include "resourcepack.h"
#include "soundrecorder.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

const QString kHover = QStringLiteral(":/MIRT/resource/sound/button_normal_hover.wav");
const QString kClick = QStringLiteral(":/MIRT/resource/sound/button_normal_click.wav");

void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

class ButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(registerResourcePack()); }
};

TEST_F(ButtonsTest, AnEnabledButtonSoundsOnEntryAndOnPressADisabledOneNever)
{
    const struct
    {
        const char* name;
        bool enabled;
        QStringList sounds;
    } cases[] = {
        {"an enabled button plays the hover sound, then the click sound on the press", true, {kHover, kClick}},
        {"a disabled button stays silent", false, {}},
    };
    for (const auto& c : cases) {
        AdvancePushButton button("Play");
        button.setEnabled(c.enabled);
        QSignalSpy entered(&button, &AdvancePushButton::mouseEntered);
        QSignalSpy left(&button, &AdvancePushButton::mouseLeaved);
        SoundRecorder sounds;

        enter(&button);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(sounds.played(), c.sounds) << c.name << " (the click sounds on the press)";
        QTest::mouseRelease(&button, Qt::LeftButton);
        leave(&button);

        EXPECT_EQ(sounds.played(), c.sounds) << c.name << " (nothing more on release or leave)";
        EXPECT_EQ(entered.count(), 1) << c.name << " (the pointer is reported even when disabled)";
        EXPECT_EQ(left.count(), 1) << c.name;
    }
}

TEST_F(ButtonsTest, EnablingAButtonBringsItsSoundBack)
{
    AdvancePushButton button;
    button.setEnabled(false);
    SoundRecorder sounds;
    enter(&button);
    leave(&button);
    button.setEnabled(true);
    enter(&button);
    EXPECT_EQ(sounds.played(), QStringList{kHover});
    EXPECT_DOUBLE_EQ(sounds.lastVolume(), 0.5);
}

TEST_F(ButtonsTest, ClickedFollowsTheReleaseSignal)
{
    AdvancePushButton button("OK");
    QStringList order;
    QObject::connect(&button, &AdvancePushButton::mousePress, [&] { order << "press"; });
    QObject::connect(&button, &AdvancePushButton::mouseRelease, [&] { order << "release"; });
    QObject::connect(&button, &QPushButton::clicked, [&] { order << "clicked"; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(order, (QStringList{"press", "release", "clicked"}));
}

TEST_F(ButtonsTest, TheAnimatedButtonsLookFollowsThePointerAndTheRelease)
{
    QAniButton button;
    button.resize(100, 40);
    QSignalSpy released(&button, &AdvancePushButton::mouseRelease);

    enter(&button);
    EXPECT_EQ(button.look(), QAniButton::Hovered);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(button.look(), QAniButton::Pressed);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(button.look(), QAniButton::Hovered) << "released inside";

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
    EXPECT_EQ(button.look(), QAniButton::Normal) << "released outside";
    EXPECT_EQ(released.count(), 2);

    leave(&button);
    EXPECT_EQ(button.look(), QAniButton::Normal);
}

TEST_F(ButtonsTest, StoppingTheAnimatedButtonRewindsItOnlyWhenItRuns)
{
    QAniButton button;
    QVariantAnimation* animation = button.animation();
    button.stopAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);

    animation->start();
    animation->setCurrentTime(700);
    button.stopAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(animation->currentTime(), 0);
}

TEST_F(ButtonsTest, TheBadgeShowsTheCountUpTo99)
{
    const struct
    {
        const char* name;
        int count;
        QString text;
    } cases[] = {
        {"no count shows no badge", 0, ""},
        {"a negative count shows no badge", -3, ""},
        {"seven shows 7", 7, "7"},
        {"ninety-nine shows 99", 99, "99"},
        {"a hundred shows 99+", 100, "99+"},
        {"more than a hundred shows 99+", 1234, "99+"},
    };
    for (const auto& c : cases) {
        NotifyButton button;
        button.resize(40, 30);
        button.count = c.count;
        button.updateBadge();
        EXPECT_EQ(button.badgeText(), c.text) << c.name;
        EXPECT_EQ(button.badgeTextWidth(), QFontMetrics(button.font()).horizontalAdvance(c.text)) << c.name;
    }
}

TEST_F(ButtonsTest, TheBadgeChangesOnlyWithUpdateBadge)
{
    NotifyButton button;
    button.resize(40, 30);
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(button.font().family(), "Tahoma");
    button.count = 5;
    EXPECT_EQ(button.badgeText(), "");
    button.updateBadge();
    EXPECT_EQ(button.badgeText(), "5");

    // A text wider than the circle reaches out on both sides of it.
    button.count = 100;
    button.updateBadge();
    const QRect textRect = button.badgeTextRect();
    if (button.badgeTextWidth() > 16) {
        EXPECT_LT(textRect.left(), 40 - 17);
        EXPECT_GT(textRect.right(), 40 - 2);
    }
}

} // namespace
