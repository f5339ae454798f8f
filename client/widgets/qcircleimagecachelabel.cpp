#include "qcircleimagecachelabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QCircleImageCacheLabel::QCircleImageCacheLabel(QWidget* parent)
    : QImageCacheLabel(parent)
{
}

void QCircleImageCacheLabel::mousePressEvent(QMouseEvent* event)
{
    emit clicked(event->pos());
    event->accept();
}

void QCircleImageCacheLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull()) {
        QImageCacheLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    painter.drawRoundedRect(rect(), width() / 2.0, height() / 2.0);
}
