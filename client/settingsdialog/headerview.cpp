#include "headerview.h"

HeaderView::HeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumHeight(32);
}

QSize HeaderView::sizeHint() const { return QHeaderView::sizeHint().expandedTo(minimumSize()); }
