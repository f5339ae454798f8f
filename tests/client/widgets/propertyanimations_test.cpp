#include "client/widgets/propertyanimations.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Animations, OpacityAnimationMakesItsEffectAndGoesAwayWhenDone)
{
    QWidget widget;
    QPropertyAnimation* animation = createOpacityAnimation(&widget, nullptr, 10, 0.0, 1.0, true, true);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(animation->targetObject(), effect);
    EXPECT_EQ(animation->parent(), effect);
    QSignalSpy destroyed(animation, &QObject::destroyed);
    EXPECT_TRUE(destroyed.wait(2000));
    EXPECT_DOUBLE_EQ(effect->opacity(), 1.0);
}

TEST(Animations, GeometryAnimationIsKeptUnlessAskedOtherwise)
{
    QWidget widget;
    QPropertyAnimation* animation = createGeometryAnimation(&widget, 100, QRect(0, 0, 10, 10), QRect(5, 5, 20, 20), false, false);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(animation->propertyName(), "geometry");
    EXPECT_EQ(animation->endValue().toRect(), QRect(5, 5, 20, 20));
    EXPECT_EQ(animation->duration(), 100);
}
