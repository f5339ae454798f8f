#include "qdublebufferpainter.h"

QDubleBufferPainter::QDubleBufferPainter(QPainter* target, QSize size) : m_target(target), m_picture(size)
{
    m_picture.fill(Qt::transparent);
    begin(&m_picture);
}

QDubleBufferPainter::~QDubleBufferPainter()
{
    end();
    if (m_target)
        m_target->drawPixmap(0, 0, m_picture);
}
