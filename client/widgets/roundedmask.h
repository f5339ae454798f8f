#pragma once

#include <QRegion>
#include <QSize>

// The mask that rounds a frameless panel's corners, for QWidget::setMask: every pixel an
// antialiased rounded rectangle of the size touches at all.
QRegion roundedMask(const QSize& size, qreal radius);
