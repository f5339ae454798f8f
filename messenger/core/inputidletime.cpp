#include "inputidletime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>

InputIdleTime::InputIdleTime() : m_lastInput(QDateTime::currentMSecsSinceEpoch())
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        setParent(app);
        app->installEventFilter(this);
    }
}

InputIdleTime& InputIdleTime::instance()
{
    // Parented to the application, so it goes with it; a later application object (a program
    // that makes more than one) gets a clock of its own instead of the one freed with the first.
    static QPointer<InputIdleTime> clock;
    if (!clock || clock->parent() != QCoreApplication::instance())
        clock = new InputIdleTime;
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
