#include "friendtreeheader.h"

#include <QPainter>

FriendTreeHeader::FriendTreeHeader(QWidget* parent) : FriendTreeWidget(parent, Header)
{
    setCursor(Qt::PointingHandCursor);
}

void FriendTreeHeader::setItemCount(int n)
{
    if (n > 0)
        m_count = n - 1;
    update();
}

void FriendTreeHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QFont nameFont = painter.font();
    nameFont.setPixelSize(12);
    nameFont.setWeight(QFont::Bold);
    painter.setFont(nameFont);
    painter.setPen(QColor(QStringLiteral("#666666")));
    const QFontMetrics metrics(nameFont);
    const QRect full = metrics.boundingRect(rect(), Qt::TextSingleLine, m_name);
    const QString elided = metrics.elidedText(m_name, Qt::ElideRight, width() - 20);
    const int bottom = rect().bottom() - 10;
    const QRect nameBox(20, bottom - full.height(), full.width(), full.height());
    painter.drawText(nameBox, elided, QTextOption());

    const QString count = QString::number(m_count);
    const QRect countSize = metrics.boundingRect(rect(), Qt::TextSingleLine, count);
    QFont countFont = painter.font();
    countFont.setWeight(QFont::Normal);
    painter.setFont(countFont);
    painter.setPen(QColor(QStringLiteral("#999999")));
    painter.drawText(QRect(nameBox.right() + 5, nameBox.top(), countSize.width(), countSize.height()), count,
                     QTextOption());

    painter.setPen(QColor(QStringLiteral("#EAEDF2")));
    painter.drawLine(20, rect().bottom(), 220, rect().bottom());
    painter.end();
    QWidget::paintEvent(event);
}
