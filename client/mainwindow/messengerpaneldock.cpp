#include "messengerpaneldock.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>

int MessengerPanelDock::widthFromEnvironment()
{
    const QString wanted = qEnvironmentVariable("QUARN_MESSENGER_PANELS");
    if (wanted == QLatin1String("off"))
        return 0;
    return wanted == QLatin1String("min") ? kMinWidth : kExpandedWidth;
}

MessengerPanelDock* MessengerPanelDock::fromEnvironment(QWidget* window, QWidget* minParent, QWidget* expandParent)
{
    const int width = widthFromEnvironment();
    if (width == 0)
        return nullptr;
    // A new messenger session brings new panels: the dock of the one before goes with its own.
    delete window->findChild<MessengerPanelDock*>(QString(), Qt::FindDirectChildrenOnly);
    return new MessengerPanelDock(window, minParent, expandParent, width == kExpandedWidth);
}

MessengerPanelDock::MessengerPanelDock(QWidget* window, QWidget* minParent, QWidget* expandParent, bool expanded)
    : QWidget(window, Qt::Tool | Qt::FramelessWindowHint), m_window(window), m_min(minParent), m_expand(expandParent),
      m_expanded(expanded)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* parent : {m_min, m_expand}) {
        parent->setParent(this);
        layout->addWidget(parent);
        parent->installEventFilter(this);
    }
    m_min->setFixedWidth(kMinWidth);
    m_expand->setFixedWidth(kExpandedWidth);
    m_window->installEventFilter(this);
    setExpanded(expanded);
}

void MessengerPanelDock::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_min->setVisible(!expanded);
    m_expand->setVisible(expanded);
    // A panel shows when its parent shows; it is made hidden inside a hidden parent.
    for (QWidget* parent : {m_min, m_expand})
        for (QWidget* panel : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            panel->setVisible(parent->isVisibleTo(this));
    setFixedWidth(expanded ? kExpandedWidth : kMinWidth);
    follow();
}

void MessengerPanelDock::panelsMade()
{
    fillParent(m_min);
    fillParent(m_expand);
    // The narrow panel's friends icon asks for the friend list: the expanded panel has it.
    if (auto* friends = m_min->findChild<QAbstractButton*>(QStringLiteral("friendsButton")))
        connect(friends, &QAbstractButton::clicked, this, [this] { setExpanded(true); });
    setExpanded(m_expanded);
}

// The panels are the parents' children without a layout: they take the whole parent.
void MessengerPanelDock::fillParent(QWidget* parent)
{
    for (QWidget* panel : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        panel->setGeometry(parent->rect());
}

void MessengerPanelDock::follow()
{
    const QRect frame = m_window->frameGeometry();
    setFixedHeight(m_window->height());
    // Beside the window's right edge; where the screen ends sooner (the window was placed for
    // the narrow panel and the expanded one is wider), the dock stays on the screen and covers
    // the window's edge instead. A window moved past the screen's edge takes the dock along.
    int x = frame.right() + 1;
    if (const QScreen* screen = m_window->screen()) {
        const QRect available = screen->availableGeometry();
        if (frame.right() <= available.right())
            x = qMax(available.left(), qMin(x, available.right() + 1 - width()));
    }
    move(x, m_window->geometry().top());
    if (m_window->isVisible())
        show();
    else
        hide();
    if (isVisible() && x <= frame.right())
        raise();  // over the window's edge it covers
}

bool MessengerPanelDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Resize) {
        fillParent(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}
