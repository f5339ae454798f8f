#pragma once

#include <QBitmap>
#include <QSize>

// The mask that rounds a frameless panel's corners, for QWidget::setMask.
QBitmap roundedMask(const QSize& size, qreal radius);
