#include "qautohidescrollbar.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

QAutoHideScrollBar::QAutoHideScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QTransparentScrollBar(orientation, parent)
    , m_hideTimer(new QTimer(this))
    , m_fade(new QPropertyAnimation(m_effect, "opacity", this))
{
    m_hideTimer->setInterval(kHideDelayMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QAutoHideScrollBar::hideScroll);

    m_fade->setDuration(kFadeMs);
    m_fade->setDirection(QAbstractAnimation::Forward);
    m_fade->setStartValue(m_restOpacity);
    m_fade->setEndValue(0.0);

    connect(this, &QAbstractSlider::sliderPressed, this, [this] { m_dragging = true; });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { m_dragging = false; });
    setVisible(false);
    installEventFilter(this);
}

void QAutoHideScrollBar::showScroll()
{
    if (!isVisible())
        setVisible(true);
    if (m_fade->state() == QAbstractAnimation::Running)
        m_fade->stop();
    if (m_hovered) {
        m_hideTimer->stop();
        m_effect->setOpacity(m_hoverOpacity);
    } else {
        m_hideTimer->start();
        m_effect->setOpacity(m_restOpacity);
    }
}

void QAutoHideScrollBar::hideScroll()
{
    m_hideTimer->stop();
    m_fade->stop();
    m_fade->setCurrentTime(0);
    m_fade->start();
}

bool QAutoHideScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Leave && !m_dragging) {
        QAutoHideScrollBar::showScroll();
        m_hideTimer->start();
    }
    return QTransparentScrollBar::eventFilter(watched, event);
}

void QAutoHideScrollBar::sliderChange(SliderChange change)
{
    QTransparentScrollBar::sliderChange(change);
    QAutoHideScrollBar::showScroll();
}
