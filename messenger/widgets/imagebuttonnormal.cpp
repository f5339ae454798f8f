#include "imagebuttonnormal.h"

#include <QPainter>

void ImageButtonNormal::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_normal.isNull())
        return;
    QPainter painter(this);
    const bool hovered = testAttribute(Qt::WA_UnderMouse);
    painter.drawPixmap(QRect(QPoint(0, 0), m_normal.size()), hovered && !m_hover.isNull() ? m_hover : m_normal);
    if (m_lineMode) {
        painter.setPen(QColor(QStringLiteral("#E1E1E1")));
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    } else if (hovered) {
        painter.setPen(QColor(QStringLiteral("#CCCCCC")));
        painter.drawRect(0, 0, width() - 2, height() - 2);
    }
}
