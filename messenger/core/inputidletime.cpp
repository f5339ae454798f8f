#include "inputidletime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>

InputIdleTime::InputIdleTime() : m_lastInput(QDateTime::currentMSecsSinceEpoch())
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        setParent(app);
        app->installEventFilter(this);
    }
}

InputIdleTime& InputIdleTime::instance()
{
    // Parented to the application, so it goes with it.
    static InputIdleTime* clock = new InputIdleTime;
    return *clock;
}

quint32 InputIdleTime::idleMilliseconds() const
{
    return quint32(QDateTime::currentMSecsSinceEpoch() - m_lastInput);
}

bool InputIdleTime::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        m_lastInput = QDateTime::currentMSecsSinceEpoch();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
