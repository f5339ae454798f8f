#include "roundedmask.h"

#include <QPainter>
#include <QPixmap>

QBitmap roundedMask(const QSize& size, qreal radius)
{
    QPixmap shape(size);
    shape.fill(Qt::magenta);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(shape.rect(), radius, radius);
    }
    return shape.createMaskFromColor(Qt::magenta, Qt::MaskInColor);
}
