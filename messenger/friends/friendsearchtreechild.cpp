#include "friendsearchtreechild.h"

#include "rowdrawing.h"

#include <QPainter>
#include <QTreeWidgetItem>

namespace HV {
namespace MessengerUI {

void FriendSearchTreeChild::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    fillRowGround(painter, *this);
    drawHighlightedNickname(painter, nickname(), m_searchWord, QPoint(kTextX, 11), width());
    if (state() == 5 && !subText().isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setWeight(50);
        painter.setFont(font);
        painter.setPen(QColor("#999999"));
        const QRect measured = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, subText());
        painter.drawText(QRect(kTextX, 29, measured.width(), measured.height()), Qt::TextSingleLine, subText());
    }
    painter.end();
    QWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
