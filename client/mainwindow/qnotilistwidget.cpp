#include "qnotilistwidget.h"

QNotiListWidget::QNotiListWidget(QWidget* parent)
    : QListWidget(parent)
{
}
