#include "seperatewidget.h"

#include "seperatebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

SeperateWidget::SeperateWidget(QWidget* parent, bool vertical, int barThickness)
    : QWidget(parent), m_bar(new SeperateBar(this)), m_vertical(vertical), m_thickness(barThickness)
{
    m_bar->show();
    setAttribute(Qt::WA_MouseTracking);
}

SeperateWidget::~SeperateWidget() = default;

void SeperateWidget::setBarPixmaps(const QPixmap& normal, const QPixmap& hover)
{
    m_bar->setPixmaps(normal, hover);
    m_bar->update();
}

void SeperateWidget::setBarLimits(int before, int after)
{
    m_minBefore = before;
    m_minAfter = after;
}

void SeperateWidget::setWidgets(QWidget* first, QWidget* second)
{
    if (!first || !second)
        return;
    m_first = first;
    m_second = second;
    layOutWidgets();
}

void SeperateWidget::setMargins(int index, int left, int top, int right, int bottom)
{
    (index == 0 ? m_firstMargins : m_secondMargins) = QMargins(left, top, right, bottom);
}

void SeperateWidget::setBarEnabled(bool enabled)
{
    m_enabled = enabled;
    m_bar->setEnabled(enabled);
}

void SeperateWidget::setBarPosition(int pos)
{
    if (m_vertical) {
        m_barTop = pos;
        m_bar->move(0, pos);
        m_bar->update();
    } else {
        m_barLeft = pos;
        m_bar->move(pos, 0);
    }
    layOutWidgets();
}

void SeperateWidget::layOutWidgets()
{
    if (!m_first || !m_second)
        return;
    QRect first;
    first.setCoords(0, 0, width() - 1, m_barTop - 1);
    first = first.marginsRemoved(m_firstMargins);
    QRect second;
    second.setCoords(0, m_thickness + first.bottom(), width() - 1, height() - 1);
    second = second.marginsRemoved(m_secondMargins);
    m_first->setGeometry(first);
    m_second->setGeometry(second);
}

void SeperateWidget::resizeEvent(QResizeEvent* event)
{
    if (m_vertical) {
        const int h = height();
        if (m_barTop < m_minBefore) {
            m_bar->setGeometry(0, m_minBefore, width(), m_thickness);
            m_barTop = m_minBefore;
        } else if (m_barTop < h - m_minAfter) {
            m_bar->setGeometry(0, m_barTop, width(), m_thickness);
        } else {
            // A window that shrank under the bar: the bar moves up to stay inside the range.
            m_barTop = qMax(m_minBefore, h - m_minAfter - m_thickness);
            m_bar->setGeometry(0, m_barTop, width(), m_thickness);
        }
        layOutWidgets();
    } else {
        m_bar->setGeometry(m_barLeft, 0, m_thickness, height());
    }
    QWidget::resizeEvent(event);
}

void SeperateWidget::mousePressEvent(QMouseEvent* event) { QWidget::mousePressEvent(event); }

void SeperateWidget::mouseReleaseEvent(QMouseEvent* event) { QWidget::mouseReleaseEvent(event); }

void SeperateWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_enabled && m_bar->isPressed()) {
        if (m_vertical) {
            const int y = event->pos().y();
            if (y > m_minBefore && y < height() - m_minAfter) {
                m_barTop = y - m_bar->height() / 2;
                m_bar->move(0, m_barTop);
            }
        } else {
            const int x = event->pos().x();
            if (x > m_minBefore && x < width() - m_minAfter) {
                m_barLeft = x - m_bar->width() / 2;
                m_bar->move(m_barLeft, 0);
            }
        }
        layOutWidgets();
    }
    QWidget::mouseMoveEvent(event);
}

void SeperateWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QWidget::paintEvent(event);
}
