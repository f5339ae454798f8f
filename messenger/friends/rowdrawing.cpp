#include "rowdrawing.h"

#include "messenger/core/helpers.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidgetItem>

void drawHighlightedNickname(QPainter& painter, const QString& nickname, const QString& word, QPoint start, int right)
{
    QFont font = painter.font();
    font.setPixelSize(13);
    QStringList pieces = splitByKeyword(nickname, word);
    if (pieces.isEmpty() && !nickname.isEmpty())
        pieces.append(nickname);  // nothing to look for: the nickname as one piece
    const QString upperWord = word.toUpper();
    bool highlighted = false;
    int x = start.x();
    for (const QString& piece : pieces) {
        if (piece.isEmpty() || x >= right)
            continue;
        const bool match = !highlighted && !word.isEmpty() && piece.toUpper() == upperWord;
        highlighted = highlighted || match;
        font.setWeight(match ? 75 : 50);
        painter.setFont(font);
        painter.setPen(QColor(match ? "#F0562D" : "#444444"));
        const QRect room(x, start.y(), right - x, 100);
        const QRect measured = painter.fontMetrics().boundingRect(room, Qt::TextSingleLine, piece);
        const QString shown = painter.fontMetrics().elidedText(piece, Qt::ElideRight, room.width());
        // Plain text: a nickname is the member's own input and is never read as markup.
        painter.drawText(QRect(x, start.y(), std::min(measured.width(), room.width()), measured.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        x += measured.width();
    }
}

void fillRowGround(QPainter& painter, const FriendTreeChild& row, bool withSelection)
{
    const QTreeWidgetItem* item = row.treeItem();
    const bool selected = withSelection && item && item->treeWidget() && item->isSelected();
    if (!selected && row.underMouse())
        painter.fillRect(row.rect(), QColor("#DEE6EF"));
    if (selected)
        painter.fillRect(row.rect(), QColor("#C9D7E7"));
}

void setUpPeopleList(FriendTree& tree, const std::string& treeStyle, const std::string& scrollStyle, bool hideScrollBar)
{
    using HV::MessengerUI::CSS;
    tree.setStyleSheet(CSS::Instance()->getTreeWidgetStyle(treeStyle));
    tree.verticalScrollBar()->setStyleSheet(CSS::Instance()->getScrollAreaStyle(scrollStyle));
    tree.verticalScrollBar()->setPageStep(10);
    if (hideScrollBar)
        tree.verticalScrollBar()->hide();
}
