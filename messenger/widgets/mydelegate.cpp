#include "mydelegate.h"

#include "qprofile.h"

#include <QPainter>

void MyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (auto* label = index.data(kLabelRole).value<QProfile*>())
        label->setGeometry(option.rect.adjusted(21, 6, -21, -6));
}

QSize MyDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    return {72, 42};
}
