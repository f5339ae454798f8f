#include "qpaintwidget.h"

#include <QPainter>
#include <QStyleOption>

QPaintWidget::QPaintWidget(QWidget* parent)
    : QWidget(parent)
{
}

void QPaintWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
