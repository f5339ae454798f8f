#include "propertyanimations.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

QPropertyAnimation* createPropertyAnimation(QObject* target, const QByteArray& property, int durationMs,
                                            const QVariant& startValue, const QVariant& endValue, bool start,
                                            bool deleteWhenStopped)
{
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setDuration(durationMs);
    animation->setDirection(QAbstractAnimation::Forward);
    animation->setStartValue(startValue);
    animation->setEndValue(endValue);
    if (start)
        animation->start(deleteWhenStopped ? QAbstractAnimation::DeleteWhenStopped : QAbstractAnimation::KeepWhenStopped);
    return animation;
}

QPropertyAnimation* createOpacityAnimation(QWidget* widget, QGraphicsOpacityEffect* effect, int durationMs,
                                           double from, double to, bool start, bool deleteWhenStopped)
{
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    return createPropertyAnimation(effect, "opacity", durationMs, from, to, start, deleteWhenStopped);
}

QPropertyAnimation* createGeometryAnimation(QObject* target, int durationMs, const QRect& startRect,
                                            const QRect& endRect, bool start, bool deleteWhenStopped)
{
    return createPropertyAnimation(target, "geometry", durationMs, startRect, endRect, start, deleteWhenStopped);
}
