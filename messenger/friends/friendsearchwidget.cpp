#include "friendsearchwidget.h"

#include "friendsearchtree.h"

#include "messenger/widgets/imagepaths.h"

#include <QPainter>

namespace HV {
namespace MessengerUI {

FriendSearchWidget::FriendSearchWidget(QWidget* parent) : QWidget(parent), m_resultTree(new FriendSearchTree(this))
{
    m_resultTree->addCategory(tr("SEARCH RESULTS"));
    connect(m_resultTree, &FriendSearchTree::signal_hide, this, &FriendSearchWidget::signal_hide);
}

void FriendSearchWidget::search(const HV::Messenger::FriendMap* friends, const QString& query)
{
    if (!friends)
        return;
    m_resultCount = 0;
    const QString category = tr("SEARCH RESULTS");
    m_resultTree->clearCategory(category);
    m_resultTree->repaint();
    const QString wanted = query.toUpper();
    for (const auto& [id, info] : *friends) {
        const QString nick = QString::fromStdWString(info.nickName);
        if (info.relation != HV::Messenger::RELATION_FRIEND || nick.toUpper().indexOf(wanted) == -1)
            continue;
        m_resultTree->addResult(query, category, id, nick, info.lastActivity, QString::fromStdString(info.gameCode),
                                info.profileImageUrl, info.presence);
        ++m_resultCount;
    }
    placeTree();
    update();
}

void FriendSearchWidget::placeTree()
{
    if (m_resultCount > 0)
        m_resultTree->setGeometry(rect());
    else
        m_resultTree->setGeometry(QRect(QPoint(0, 0), QPoint(239, 38)));
}

void FriendSearchWidget::resizeEvent(QResizeEvent* event)
{
    placeTree();
    QWidget::resizeEvent(event);
}

void FriendSearchWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor("#F4F7FB"));
    if (m_resultCount == 0)
        drawNoResult(painter);
    painter.end();
    QWidget::paintEvent(event);
}

void FriendSearchWidget::drawNoResult(QPainter& painter)
{
    painter.setPen(QColor("#E0E4EA"));
    painter.drawLine(0, 0, 0, rect().bottom());
    const QPixmap picture(getIconImagePath() + "no_search.png");
    const int top = height() / 3 - picture.height() / 3;
    painter.drawPixmap(width() / 2 - picture.width() / 2, top, picture);
    const QRect area = rect().adjusted(15, 0, -15, 0);
    const int flags = Qt::TextWordWrap | Qt::AlignCenter;  // words stay whole
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor("#444444"));
    const QString first = tr("No friends in search of a nickname.");
    const QRect firstSize = painter.fontMetrics().boundingRect(area, flags, first);
    const QRect firstRect(area.left(), top + picture.height() + 10, area.width(), firstSize.height());
    painter.drawText(firstRect, flags, first);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor("#999999"));
    const QString second = tr("Please re-enter Nickname.");
    const QRect secondSize = painter.fontMetrics().boundingRect(area, flags, second);
    painter.drawText(QRect(area.left(), firstRect.bottom() + 13, area.width(), secondSize.height()), flags, second);
}

} // namespace MessengerUI
} // namespace HV
