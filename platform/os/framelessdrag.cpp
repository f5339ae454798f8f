#include "framelessdrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

FramelessDrag::FramelessDrag(WindowSource window, CaptionTest isCaption, QObject* parent)
    : QObject(parent)
    , m_window(std::move(window))
    , m_isCaption(std::move(isCaption))
{
}

bool FramelessDrag::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = m_window ? m_window() : nullptr;
    if (!window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_isCaption(mouse->globalPos()))
            break;
        if (QGuiApplication::platformName() != QLatin1String("offscreen") && window->startSystemMove())
            return true;
        m_dragging = true;
        m_offset = mouse->globalPos() - window->position();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            window->setPosition(static_cast<QMouseEvent*>(event)->globalPos() - m_offset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
