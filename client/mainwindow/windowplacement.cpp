#include "windowplacement.h"

#include <QStyle>

#include <algorithm>

QRect WindowPlacement::besidePanel(const QSize& window, int panelWidth, const QRect& available)
{
    const QSize both(window.width() + std::max(0, panelWidth), window.height());
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, both, available);
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    return QRect(placed.topLeft(), window);
}
