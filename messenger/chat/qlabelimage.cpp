#include "qlabelimage.h"

#include <QMouseEvent>

QLabelImage::QLabelImage(QWidget* parent) : QLabel(parent) {}

void QLabelImage::mousePressEvent(QMouseEvent* event)
{
    m_press = event->pos();
    QLabel::mousePressEvent(event);
}

void QLabelImage::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        emit signal_move(event->pos().x() - m_press.x(), event->pos().y() - m_press.y());
        return;
    }
    QLabel::mouseMoveEvent(event);
}
