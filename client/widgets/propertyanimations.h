#pragma once

#include <QByteArray>
#include <QRect>
#include <QVariant>

class QGraphicsOpacityEffect;
class QObject;
class QPropertyAnimation;
class QWidget;

// Linear property animations. The animation is a child of its target, so it never outlives it;
// when started with deleteWhenStopped it also goes away when it ends.
QPropertyAnimation* createPropertyAnimation(QObject* target, const QByteArray& property, int durationMs,
                                            const QVariant& startValue, const QVariant& endValue, bool start,
                                            bool deleteWhenStopped);
QPropertyAnimation* createOpacityAnimation(QWidget* widget, QGraphicsOpacityEffect* effect, int durationMs,
                                           double from, double to, bool start, bool deleteWhenStopped);
QPropertyAnimation* createGeometryAnimation(QObject* target, int durationMs, const QRect& startRect,
                                            const QRect& endRect, bool start, bool deleteWhenStopped);
