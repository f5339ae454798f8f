#include "cmovewidget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

void CMoveWidget::paintMoveRect(QPainter* painter)
{
    if (m_window)
        painter->fillRect(m_moveRect, QColor(QStringLiteral("#343643")));
}

void CMoveWidget::onMousePress(QMouseEvent* event)
{
    if (!m_moveRect.contains(event->pos()) || !m_window || m_window->windowState() == Qt::WindowMaximized)
        return;
    m_dragging = true;
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
}

void CMoveWidget::onMouseMove(QMouseEvent* /*event*/)
{
    if (!m_dragging || !m_window)
        return;
    m_window->move(QCursor::pos() - QPoint(m_pressX, m_pressY));
    onMoved();
}

void CMoveWidget::onMouseRelease(QMouseEvent* /*event*/) { m_dragging = false; }
