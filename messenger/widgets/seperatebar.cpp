#include "seperatebar.h"

#include <QPainter>
#include <QStyleOption>

SeperateBar::SeperateBar(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{ background-color:#E0E4EA; border:0px solid #000000;}"));
    setAttribute(Qt::WA_MouseTracking);
    setCursor(Qt::SplitVCursor);
}

SeperateBar::~SeperateBar() = default;

void SeperateBar::setPixmaps(const QPixmap& normal, const QPixmap& hover)
{
    m_normal = normal;
    m_hover = hover;
}

void SeperateBar::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QWidget::mousePressEvent(event);
}

void SeperateBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void SeperateBar::enterEvent(QEvent* event)
{
    update();
    QWidget::enterEvent(event);
}

void SeperateBar::leaveEvent(QEvent* event)
{
    update();
    QWidget::leaveEvent(event);
}

void SeperateBar::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        if (!m_normal.isNull() && !m_hover.isNull())
            painter.drawPixmap(rect(), testAttribute(Qt::WA_UnderMouse) && isEnabled() ? m_hover : m_normal);
    }
    QWidget::paintEvent(event);
}
