#include "windowdrag.h"

#include <QMouseEvent>
#include <QWidget>

bool WindowDrag::press(QWidget* window, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_offset = event->globalPos() - window->frameGeometry().topLeft();
    m_dragging = true;
    event->accept();
    return true;
}

bool WindowDrag::move(QWidget* window, QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_dragging) {
        m_dragging = false;
        return false;
    }
    if (window->isMaximized()) {
        window->showNormal();
        m_offset = event->globalPos() - window->frameGeometry().topLeft();
    }
    window->move(event->globalPos() - m_offset);
    event->accept();
    return true;
}

void WindowDrag::release()
{
    m_dragging = false;
}
