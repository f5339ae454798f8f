#include "inputidletime.h"

#include "platform/os/desktopidletime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

InputIdleTime::InputIdleTime()
{
    m_sinceInput.start();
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

quint32 InputIdleTime::ownIdleMilliseconds() const
{
    return quint32(qMin<qint64>(m_sinceInput.elapsed(), 0xFFFFFFFFLL));
}

quint32 InputIdleTime::idleMilliseconds() const
{
    const quint32 own = ownIdleMilliseconds();
    const std::optional<quint32> desktop = quarn::os::DesktopIdleTime::milliseconds();
    return desktop ? qMin(*desktop, own) : own;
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
        m_sinceInput.restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
