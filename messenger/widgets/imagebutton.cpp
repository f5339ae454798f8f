#include "imagebutton.h"

#include <QPainter>

void ImageButton::setPixmaps(const QPixmap& normal, const QPixmap& hover)
{
    m_normal = normal;
    m_hover = hover;
}

void ImageButton::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        if (isDown())
            painter.setOpacity(0.7);
        const QPixmap& picture = testAttribute(Qt::WA_UnderMouse) ? m_hover : m_normal;
        if (!picture.isNull())
            painter.drawPixmap(width() - 1 - picture.width(), height() / 2 - picture.height() / 2, picture);
    }
    QPushButton::paintEvent(event);
}
