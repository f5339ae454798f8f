#include "qcircularprogresswidget.h"

#include "progressgeometry.h"

#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int kTwelveOClock = 1440;
constexpr int kFullTurn = 5760;
} // namespace

QCircularProgressWidget::QCircularProgressWidget(QWidget* parent)
    : QWidget(parent)
{
}

QColor QCircularProgressWidget::doneColor() const
{
    return paused && !m_hovered ? QColor(QStringLiteral("#dddddd")) : m_progressColor;
}

void QCircularProgressWidget::setValue(int val)
{
    if (paused) {
        paused = false;
        update();
    }
    const int clamped = val < m_minimum ? m_minimum : (val > m_maximum ? m_maximum : val);
    if (clamped != m_value) {
        m_value = clamped;
        update();
    }
}

void QCircularProgressWidget::setMaximum(int maximum)
{
    m_maximum = maximum;
}

void QCircularProgressWidget::setMinimum(int minimum)
{
    m_minimum = minimum;
}

void QCircularProgressWidget::setRange(int nMin, int nMax)
{
    m_minimum = qMin(nMin, nMax);
    m_maximum = qMax(nMin, nMax);
}

void QCircularProgressWidget::reset()
{
    m_value = m_minimum;
    update();
    paused = false;
}

void QCircularProgressWidget::enterEvent(QEvent* event)
{
    if (!m_hovered) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void QCircularProgressWidget::leaveEvent(QEvent* event)
{
    if (m_hovered) {
        m_hovered = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void QCircularProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF arc(2, 2, width() - 4, height() - 4);
    const int span = ProgressGeometry::arcSpan(m_value, m_maximum);

    QPen pen(doneColor(), 3);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawArc(arc, kTwelveOClock, span);

    pen.setColor(m_restColor);
    painter.setPen(pen);
    painter.drawArc(arc, kTwelveOClock, span + kFullTurn);
}
