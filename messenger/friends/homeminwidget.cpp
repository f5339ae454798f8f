#include "homeminwidget.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/core/displaytext.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhub.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/movielabel.h"
#include "messenger/widgets/qnotifymanager.h"
#include "messenger/widgets/userlistwidget.h"

#include <QDebug>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <set>

namespace HV {
namespace MessengerUI {

namespace {

constexpr int kTopWidth = 74;
constexpr int kTopHeight = 89;
constexpr int kAnimationSize = 34;
const QRect kUserListGeometry(1, 95, 72, 222);
// Buckets shown in this order; 1, 6, 7 and 8 are never set by this system.
constexpr int kBucketOrder[] = {HV::Messenger::PRESENCE_PLAYING, HV::Messenger::PRESENCE_ONLINE,
                                HV::Messenger::PRESENCE_AWAY, HV::Messenger::PRESENCE_BUSY,
                                HV::Messenger::PRESENCE_OFFLINE};

QPixmap gameBadge() { return QPixmap(getIconImagePath() + "ic_playgame_01.png"); }

// Draws the picture through a transparent image at the given opacity.
void drawFaded(QPainter& painter, const QPoint& at, const QImage& image, qreal opacity)
{
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(at, image);
    painter.restore();
}

} // namespace

HomeMinWidget::HomeMinWidget(QWidget* parent, HVMsgLibInterface* bridge) : HomeWidget(parent, bridge)
{
    m_listUpdate = new QTimer(this);
    m_listUpdate->setSingleShot(true);
    m_listUpdate->setInterval(0);
    m_userInfoAsking = new QTimer(this);
    m_userInfoAsking->setSingleShot(true);
    m_userInfoAsking->setInterval(0);
    connect(m_userInfoAsking, &QTimer::timeout, this, &HomeMinWidget::askUserInfos);
    connect(m_listUpdate, &QTimer::timeout, this, [this] {
        UpdateOnlineCount();
        UpdateUserList();
    });
    CreateWidgets();
}

void HomeMinWidget::scheduleListUpdate()
{
    if (!m_listUpdate->isActive())
        m_listUpdate->start();
}

void HomeMinWidget::CreateWidgets()
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(CSS::Instance()->getGeneralStyle("background_min"));
    // The friends icon is painted; this clear button over it is what the member clicks for the
    // friend list (the host answers by showing the expanded panel).
    m_friendsButton = new QPushButton(this);
    m_friendsButton->setObjectName(QStringLiteral("friendsButton"));
    m_friendsButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_friendsButton->setCursor(Qt::PointingHandCursor);
    m_friendsButton->setToolTip(tr("Friends"));
    m_friendsButton->setAccessibleName(tr("Friends"));
    m_friendsButton->setGeometry(kTopWidth / 2 - 18, 42, 36, 28);
    m_onlineCount = new QPushButton(QStringLiteral("0"), this);
    connect(m_onlineCount, &QPushButton::clicked, m_friendsButton, &QPushButton::click);
    m_onlineCount->setStyleSheet(CSS::Instance()->getPushButtonStyle("min_online_count"));
    m_onlineCount->move(kTopWidth / 2 + 6, 57);
    m_users = new UserListWidget(this);
    m_users->setStyleSheet(CSS::Instance()->getListWidgetStyle("transparent_all"));
    m_users->setGeometry(kUserListGeometry);
    m_users->setDefaultPixmap(getIconImagePath() + "thumbnail_default_50x50.png");
    m_users->initView();
    m_loadingMovie = new MovieLabel(this);
    m_loadingMovie->setScaledContents(true);
    m_loadingMovie->resize(kAnimationSize, kAnimationSize);
    m_loadingMovie->hide();
    UpdateOnlineCount();
}

void HomeMinWidget::ShowLoading(bool show, int state)
{
    m_users->setVisible(!show);
    m_loadingMovie->setStopped(!show);
    m_loadingMovie->setVisible(show);
    HomeWidget::ShowLoading(show, state);  // records the state; this form has no overlay
}

bool HomeMinWidget::isOwnId(const std::string& id) const
{
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    return login && login->jid == id;
}

void HomeMinWidget::slot_OnConnect()
{
    if (HVMsgLibInterface* b = bridge()) {
        b->RequestBlockingListDetail();
        b->RequestGetFriendCategoryList();
        ChatManager::Instance()->Clear();
        ChatManager::Instance()->ConnectMessengerSignals(b);
        ChatDialog::InstallWindowOpener();
        b->RequestGetVoiceServerInfo();
    }
    m_users->removeAllUsers();
    m_connectTime = QDateTime::currentDateTime();
    HomeWidget::slot_OnConnect();
}

void HomeMinWidget::slot_OnDisconnect()
{
    // Friends waiting for their nickname are announced by the next connection's own presences.
    m_pendingOnline.clear();
    m_pendingOrder.clear();
    m_newFriendsUnnamed.clear();
    m_friendsToasted.clear();
    m_userInfoToAsk.clear();
    HomeWidget::slot_OnDisconnect();
}

void HomeMinWidget::slot_OnDisconnectResult(const std::string& result)
{
    if (bridge() && result == "Replaced by new connection") {
        if (MessengerHub* m = getMessengerContext()->mediator)
            m->onDuplicateLogin();
    }
    qDebug() << "slot_OnDisconnectResult :: " << QString::fromStdString(result);
}

void HomeMinWidget::slot_OnFriendAddRequest(const std::string& id, const std::wstring& nickName,
                                            const std::string& createTime)
{
    const QString name = nickName.empty() ? QString::fromStdString(id).section(QLatin1Char('@'), 0, 0)
                                          : QString::fromStdWString(nickName);
    ToastAbout(id, name, tr("wants to be your friend."));
    MessengerHub* m = getMessengerContext()->mediator;
    if (!m)
        return;
    bool ok = false;
    const qint64 stamp = QString::fromStdString(createTime).toLongLong(&ok);
    // The request's time comes in milliseconds from the platform and in seconds from our own
    // messaging layer; a value in seconds would lie beyond the year 5000 read as milliseconds.
    // A time that is no number is read as now.
    constexpr qint64 kFirstMillisecondValue = 100000000000LL;
    const long long seconds = !ok ? QDateTime::currentSecsSinceEpoch()
                                  : stamp >= kFirstMillisecondValue ? stamp / 1000 : stamp;
    // The host sets the name among its own words: it comes set apart from them.
    const std::string nick = DisplayText::isolated(QString::fromStdWString(nickName)).toStdString();
    m->requestSubscript(id.c_str(), int(id.size()), nick.c_str(), int(nick.size()), seconds);
}

void HomeMinWidget::ToastAbout(const std::string& id, const QString& nickname, const QString& text)
{
    MessengerOptions options;
    QLocalConfig::Instance()->getOptions(options);
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    if (login && login->presence == HV::Messenger::PRESENCE_PLAYING && options.dontDisturbGamming)
        return;
    std::string url;
    if (bridge()) {
        const HV::Messenger::FriendMap friends = bridge()->GetFriends();
        if (const auto found = friends.find(id); found != friends.end())
            url = found->second.profileImageUrl;
    }
    QPixmap picture = ProfileImgCache::Instance()->getCachedImageIfCurrent(QString::fromStdString(id),
                                                                         QString::fromStdString(url));
    if (picture.isNull())
        picture.load(getIconImagePath() + "thumbnail_default_50x50.png");
    // The toast draws the nickname as plain text.
    QNotifyManager::Instance()->showNotify(picture, nickname, text, -1, QPixmap(), 3000);
}

void HomeMinWidget::slot_OnFriendAdded(const std::string& jid)
{
    if (!bridge())
        return;
    const HV::Messenger::FriendMap friends = bridge()->GetFriends();
    const auto found = friends.find(jid);
    if (found == friends.end() || found->second.relation != HV::Messenger::RELATION_FRIEND)
        return;
    // One toast per new friend: the server may pass through more than one state on the way.
    if (m_friendsToasted.count(jid) || m_friendsToasted.size() >= size_t(kMaxPendingNotices) * 4)
        return notifyHost(jid);
    if (found->second.nickName.empty()) {
        // A new friend's name is not known yet: the toast waits for the member's information.
        if (m_newFriendsUnnamed.size() < size_t(kMaxPendingNotices) && m_newFriendsUnnamed.insert(jid).second) {
            std::string who = jid;
            bridge()->RequestUserInfo(who);
        }
    } else {
        m_friendsToasted.insert(jid);
        ToastAbout(jid, QString::fromStdWString(found->second.nickName), tr("is now your friend."));
    }
    notifyHost(jid);
}

void HomeMinWidget::notifyHost(const std::string& jid)
{
    if (MessengerHub* m = getMessengerContext()->mediator)
        m->requestSubscriptAck(jid.c_str(), int(jid.size()), true);
}

void HomeMinWidget::slot_OnFriendRemoved(const std::string& jid)
{
    m_pendingOnline.erase(jid);
    m_pendingOrder.remove(jid);
    UpdateOnlineCount();
    UpdateUserList();
    if (MessengerHub* m = getMessengerContext()->mediator)
        m->requestSubscriptAck(jid.c_str(), int(jid.size()), false);
}

void HomeMinWidget::slot_OnFriendList(const HV::Messenger::FriendMap& friendData)
{
    if (!bridge())
        return;
    // Asked over the next turns of the event loop, kUserInfoSlice at a time: each request is
    // written at once, and thousands in the roster's own turn would hold the GUI thread. The
    // server answers them one after another anyway.
    // An offline friend's "... ago" is the server's last activity, asked along.
    m_userInfoToAsk.clear();
    for (const auto& entry : friendData)
        m_userInfoToAsk.push_back({entry.second.id, entry.second.presence == HV::Messenger::PRESENCE_OFFLINE});
    askUserInfos();
}

void HomeMinWidget::askUserInfos()
{
    for (int asked = 0; asked < kUserInfoSlice && !m_userInfoToAsk.empty() && bridge(); ++asked) {
        auto [id, offline] = std::move(m_userInfoToAsk.front());
        m_userInfoToAsk.pop_front();
        bridge()->RequestUserInfo(id);
        if (offline)
            bridge()->RequestLastActivity(id);
    }
    if (!m_userInfoToAsk.empty())
        m_userInfoAsking->start();
}

void HomeMinWidget::slot_OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType)
{
    if (!bridge())
        return;
    if (presenceType == HV::Messenger::PRESENCE_OFFLINE) {
        bridge()->RequestLastActivity(id);
        m_pendingOnline.erase(id);  // gone again before its nickname came
        m_pendingOrder.remove(id);
    }
    scheduleListUpdate();
    const HV::Messenger::FriendMap* friends = bridge()->GetFriendData();
    const auto found = friends ? friends->find(id) : HV::Messenger::FriendMap::const_iterator();
    if (friends && found != friends->end() && found->second.relation == HV::Messenger::RELATION_FRIEND)
        NotifyFriendOnline(found->second);
}

void HomeMinWidget::slot_OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType)
{
    if (!bridge())
        return;
    std::string own = id;
    bridge()->RequestUserInfo(own);
}

void HomeMinWidget::slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string&)
{
    // A friend's nickname and picture decide whether the strip pictures it.
    if (!isOwnId(id))
        scheduleListUpdate();
    notifyPending(id);
    // A nameless answer keeps the new friend waiting for the next one.
    if (!nickName.empty() && m_newFriendsUnnamed.erase(id) && m_friendsToasted.insert(id).second)
        ToastAbout(id, QString::fromStdWString(nickName), tr("is now your friend."));
}

void HomeMinWidget::slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& info)
{
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    if (!success || !login)
        return;
    std::string idPart, server;
    bridge()->GetIDParse(login->jid, idPart, server);
    if (std::to_string(info.memberNo) != idPart)
        return;  // made for another member
    m_recommendOwner = info.memberNo;
    m_recommendSecond = info.gameNo;
    m_recommended = info.friends;
    UpdateUserList();
}

void HomeMinWidget::slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring&)
{
    if (!isOwnId(id))
        UpdateUserList();
}

void HomeMinWidget::slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string&)
{
    if (!isOwnId(id))
        UpdateUserList();
}

void HomeMinWidget::slot_OnAddBlockingUser(const std::string&)
{
    UpdateOnlineCount();
    UpdateUserList();
}

void HomeMinWidget::slot_OnRemoveBlockingUser(const std::string&)
{
    UpdateOnlineCount();
    UpdateUserList();
}

void HomeMinWidget::UpdateOnlineCount()
{
    int online = 0;
    if (const HV::Messenger::FriendMap* friends = bridge() ? bridge()->GetFriendData() : nullptr)
        for (const auto& [id, info] : *friends)
            if (info.relation == HV::Messenger::RELATION_FRIEND && info.presence < HV::Messenger::PRESENCE_OFFLINE)
                ++online;
    const QFontMetrics metrics(m_onlineCount->font());
    const QString text =
        metrics.elidedText(QString::number(online), Qt::ElideRight, width() - m_onlineCount->x() - 12);
    m_onlineCount->setFixedWidth(metrics.boundingRect(rect(), Qt::AlignCenter, text).width() + 10);
    m_onlineCount->setText(text);
}

void HomeMinWidget::UpdateUserList()
{
    if (!bridge())
        return;
    std::string ownIdPart, server;
    if (const HV::Messenger::LoginInfo* login = bridge()->GetLoginInfo())
        bridge()->GetIDParse(login->jid, ownIdPart, server);
    // What the strip should show; redrawn only when that differs from what it shows.
    std::vector<StripEntry> wanted;
    const HV::Messenger::FriendMap* friends = bridge()->GetFriendData();
    if (friends) {
        for (const auto& [key, info] : stripCandidates(*friends))
            if (!info->profileImageUrl.empty())
                wanted.push_back({key.second, info->id, info->profileImageUrl, info->presence});
        if (wanted.empty()) {
            std::map<std::wstring, long long> byName;
            for (const HV::Messenger::GameFriendEntry& entry : m_recommended)
                byName.emplace(entry.nickName, entry.memberNo());
            for (const auto& [nick, number] : byName) {
                if (int(wanted.size()) == kRowsShown)
                    break;
                wanted.push_back({nick, std::to_string(number) + "@" + server, std::string(), HV::Messenger::PRESENCE_ONLINE});
            }
        }
    }
    if (wanted == m_shownStrip && m_users->userCount() == wanted.size())
        return;
    m_users->removeAllUsers();
    const QPixmap badge = gameBadge();
    for (const StripEntry& entry : wanted)
        m_users->addUser(QString::fromStdWString(entry.nick), false, badge, entry.id,
                         QString::fromStdString(entry.picture), entry.presence, true, false);
    m_shownStrip = std::move(wanted);
}

// The friends the strip may picture, in its order (presence bucket, then nickname): of friends
// sharing a nickname in a bucket the first by id stands, and shows only with a picture. Only
// what can still be among the first kRowsShown pictured is kept, so a list of thousands costs
// one pass and no more than a handful of entries.
std::map<std::pair<int, std::wstring>, const HV::Messenger::FriendInfo*>
HomeMinWidget::stripCandidates(const HV::Messenger::FriendMap& friends)
{
    std::map<std::pair<int, std::wstring>, const HV::Messenger::FriendInfo*> kept;
    int pictured = 0;
    const auto lastIsBeyond = [&kept, &pictured] {
        return pictured > kRowsShown || (pictured == kRowsShown && kept.rbegin()->second->profileImageUrl.empty());
    };
    for (const auto& [id, info] : friends) {
        const auto bucket = std::find(std::begin(kBucketOrder), std::end(kBucketOrder), info.presence);
        if (info.nickName.empty() || info.relation != HV::Messenger::RELATION_FRIEND || bucket == std::end(kBucketOrder))
            continue;
        std::pair<int, std::wstring> key{int(bucket - std::begin(kBucketOrder)), info.nickName};
        if (pictured >= kRowsShown && !(key < kept.rbegin()->first))
            continue;  // after every friend the strip shows
        if (!kept.emplace(std::move(key), &info).second)
            continue;  // an equal nickname is dropped
        pictured += !info.profileImageUrl.empty();
        while (lastIsBeyond()) {
            pictured -= !kept.rbegin()->second->profileImageUrl.empty();
            kept.erase(std::prev(kept.end()));
        }
    }
    return kept;
}

void HomeMinWidget::NotifyFriendOnline(const HV::Messenger::FriendInfo& info)
{
    if (isHidden() || info.prevPresence != HV::Messenger::PRESENCE_OFFLINE ||
        info.presence == HV::Messenger::PRESENCE_OFFLINE)
        return;
    MessengerOptions options;
    QLocalConfig::Instance()->getOptions(options);
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    if (login && login->presence == HV::Messenger::PRESENCE_PLAYING && options.dontDisturbGamming)
        return;
    if (m_connectTime.isValid() &&
        QDateTime::currentSecsSinceEpoch() < m_connectTime.toSecsSinceEpoch() + kQuietSecondsAfterConnect)
        return;
    if (info.nickName.empty()) {
        rememberPending(info);
        return;
    }
    if (options.notiOnline) {
        QPixmap picture = ProfileImgCache::Instance()->getCachedImageIfCurrent(
            QString::fromStdString(info.id), QString::fromStdString(info.profileImageUrl));
        if (picture.isNull())
            picture.load(getIconImagePath() + "thumbnail_default_50x50.png");
        // The toast draws the nickname as plain text.
        QNotifyManager::Instance()->showNotify(picture, QString::fromStdWString(info.nickName), tr("online"), -1,
                                               QPixmap(), 3000);
    }
    if (options.soundOnline)
        QLocalConfig::Instance()->playOnlineSound();
}

void HomeMinWidget::rememberPending(const HV::Messenger::FriendInfo& info)
{
    if (!m_pendingOnline.count(info.id)) {
        m_pendingOrder.push_back(info.id);
        while (int(m_pendingOrder.size()) > kMaxPendingNotices) {
            m_pendingOnline.erase(m_pendingOrder.front());
            m_pendingOrder.pop_front();
        }
    }
    m_pendingOnline[info.id] = info;
}

void HomeMinWidget::notifyPending(const std::string& id)
{
    if (!m_pendingOnline.count(id) || !bridge())
        return;
    const HV::Messenger::FriendMap friends = bridge()->GetFriends();
    const auto found = friends.find(id);
    if (found == friends.end() || found->second.nickName.empty())
        return;  // still nameless: keep waiting
    m_pendingOnline.erase(id);
    m_pendingOrder.remove(id);
    HV::Messenger::FriendInfo info = found->second;
    if (info.presence == HV::Messenger::PRESENCE_OFFLINE)
        return;
    info.prevPresence = HV::Messenger::PRESENCE_OFFLINE;  // it came online when it was remembered
    NotifyFriendOnline(info);
}

void HomeMinWidget::placeLoadingAnimation()
{
    m_loadingMovie->move(kTopWidth / 2 - kAnimationSize / 2,
                         kTopHeight + (height() - kTopHeight) / 2 - kAnimationSize / 2);
}

void HomeMinWidget::resizeEvent(QResizeEvent* event)
{
    placeLoadingAnimation();
    HomeWidget::resizeEvent(event);
}

void HomeMinWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QImage top(kTopWidth, kTopHeight, QImage::Format_ARGB32_Premultiplied);
    top.fill(QColor("#282C37"));
    drawFaded(painter, QPoint(0, 0), top, 0.75);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setWeight(75);
    QImage title(kTopWidth, font.pixelSize() + 4, QImage::Format_ARGB32_Premultiplied);
    title.fill(Qt::transparent);
    {
        QPainter titlePainter(&title);
        titlePainter.setFont(font);
        titlePainter.setPen(QColor("#F2F2F2"));
        titlePainter.drawText(title.rect(), Qt::AlignCenter, tr("CHAT"));
    }
    drawFaded(painter, QPoint(0, 25 - 2), title, 0.7);

    const QPixmap friendsIcon(getIconImagePath() + "ic_top_friends.png");
    if (!friendsIcon.isNull())
        painter.drawPixmap(kTopWidth / 2 - friendsIcon.width() / 2, 46, friendsIcon);
    const QPixmap background(QStringLiteral(":/img/bg/bg_top.png"));
    if (!background.isNull())
        painter.drawPixmap(1, kTopHeight, background);
    if (height() > kTopHeight) {
        QImage edge(1, height() - kTopHeight, QImage::Format_ARGB32_Premultiplied);
        edge.fill(QColor("#BBBBBB"));
        drawFaded(painter, QPoint(0, kTopHeight), edge, 0.4);
    }
    HomeWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
