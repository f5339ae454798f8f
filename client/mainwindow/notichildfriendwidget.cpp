#include "notichildfriendwidget.h"

#include "notilistfrienditemwidget.h"
#include "notimanager.h"
#include "notiwidget.h"
#include "qnotilistwidget.h"

#include "client/webapi/serviceenvironment.h"

#include <QDateTime>
#include <QPushButton>

namespace {

// Rows sort by the request's age, as a number.
class AgeItem : public QListWidgetItem
{
public:
    bool operator<(const QListWidgetItem& other) const override
    {
        return data(Qt::UserRole).toLongLong() < other.data(Qt::UserRole).toLongLong();
    }
};

} // namespace

NotiChildFriendWidget::NotiChildFriendWidget(QWidget* parent, NotiWidget* owner)
    : NotiChildWidget(parent, owner, tr("There are no friend requests."), tr("View all friend requests"))
    , m_unused(new QPushButton(this))
{
    m_unused->hide();
}

int NotiChildFriendWidget::updateList(NotiWidget* owner)
{
    if (!NotiWidget::friendRequestsShown())
        return 0;
    list()->clear();
    list()->setSortingEnabled(false);
    const NotiManager& store = NotiManager::Instance();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QStringList senders = store.friendRequestKeys().mid(0, kMaxItems);
    for (const QString& sender : senders) {
        const FriendRequest* request = store.friendRequest(sender);
        auto* item = new AgeItem;
        item->setText(sender);
        item->setData(Qt::UserRole, now - request->time);
        item->setData(Qt::DisplayRole, sender);
        auto* widget = new NotiListFriendItemWidget(this, owner);
        widget->setNickname(request->nickname);
        widget->setFriendData(request->nickname, request->time, sender, request->read);
        addItem(item, widget);
    }
    list()->setSortingEnabled(true);
    list()->sortItems(Qt::AscendingOrder);
    chkBlank();
    return list()->count();
}

QString NotiChildFriendWidget::getShowAllUrl()
{
    NotiManager::Instance().setAllFriendRequestsRead();
    return serviceEnvironment().memberFriendRequestNotiUrl;
}
