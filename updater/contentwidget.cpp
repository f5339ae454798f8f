#include "contentwidget.h"

#include "shadowwidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ContentWidget::ContentWidget(ShadowWidget* owner)
    : QWidget(owner)
    , m_owner(owner)
{
}

void ContentWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        m_owner->drawContent(&painter, rect());
    }
    QWidget::paintEvent(event);
}

void ContentWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_owner->layoutContent(rect());
}
