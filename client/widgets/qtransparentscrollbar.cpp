#include "qtransparentscrollbar.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QStyleOptionSlider>

QTransparentScrollBar::QTransparentScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
    , m_effect(new QGraphicsOpacityEffect(this))
{
    m_effect->setOpacity(0.0);
    setGraphicsEffect(m_effect);
    installEventFilter(this);
}

double QTransparentScrollBar::opacity() const
{
    return m_effect->opacity();
}

void QTransparentScrollBar::applyOpacity()
{
    if (!isVisible())
        setVisible(true);
    m_effect->setOpacity(m_hovered ? m_hoverOpacity : m_restOpacity);
}

void QTransparentScrollBar::showScroll()
{
    applyOpacity();
}

void QTransparentScrollBar::hideScroll()
{
    m_effect->setOpacity(0.0);
}

bool QTransparentScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
            m_hovered = true;
            QTransparentScrollBar::showScroll();
            break;
        case QEvent::Leave:
            m_hovered = false;
            if (!m_dragging)
                QTransparentScrollBar::showScroll();
            break;
        default:
            break;
        }
    }
    return QScrollBar::eventFilter(watched, event);
}

void QTransparentScrollBar::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    applyOpacity();
}

void QTransparentScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarFirst
                         | QStyle::SC_ScrollBarLast | QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarGroove;
    if (isSliderDown()) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls = option.subControls;
    } else if (m_hovered) {
        option.state |= QStyle::State_Raised;
        option.activeSubControls = option.subControls;
    }
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}
