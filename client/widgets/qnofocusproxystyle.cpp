#include "qnofocusproxystyle.h"

QNoFocusProxyStyle::QNoFocusProxyStyle(QStyle* baseStyle)
    : QProxyStyle(baseStyle)
{
}

void QNoFocusProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
