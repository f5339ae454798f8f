#include "notimanager.h"

#include "mainwindow.h"
#include "client/webapi/webapimemo.h"
#include "client/webapi/webapiuserinfo.h"
#include "platform/os/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

namespace {

constexpr int kCountAttempts = 3;

} // namespace

NotiManager::NotiManager()
{
    for (int kind = FriendRequests; kind <= UnreadMessages; ++kind)
        m_newCounts.insert(kind, 0);
}

NotiManager::~NotiManager() = default;

std::optional<NotiManager::Counts> NotiManager::fetchMemoCount(qint64 memberNo)
{
    WebapiMemo& memo = WebapiMemo::Instance();
    const QString kinds = memo.getMemoTypes();
    for (int attempt = 0; attempt < kCountAttempts; ++attempt) {
        std::string reply;
        if (memo.getMemoCount(static_cast<quint64>(memberNo), kinds, reply) != 0)
            continue;
        const QJsonObject root = JsonText::read(QByteArray::fromStdString(reply)).object();
        Counts counts;
        counts.newCount = root.value(QLatin1String("count_new")).toVariant().toInt();
        counts.total = root.value(QLatin1String("count")).toVariant().toInt();
        return counts;
    }
    return std::nullopt;
}

std::optional<NotiManager::Page> NotiManager::fetchMemoList(qint64 memberNo, int startIdx, int rows)
{
    WebapiMemo& memo = WebapiMemo::Instance();
    std::string reply;
    if (memo.getMemoList(static_cast<quint64>(memberNo), memo.getMemoTypes(), startIdx, rows, reply) != 0)
        return std::nullopt;
    const QString text = QString::fromStdString(reply);
    // A reply the service accepted replaces the notices, even when it holds none.
    Page page;
    parseMemoList(page.memos, text);
    page.senders = senderList(text);
    WebapiUserinfo::Instance().getMemberProfileList(page.senders);
    return page;
}

QStringList NotiManager::senderList(const QString& reply)
{
    QStringList senders;
    const QJsonObject root = JsonText::read(reply.toUtf8()).object();
    const QJsonValue result = root.value(QLatin1String("result"));
    if (!result.isString() || result.toString(QStringLiteral("-1")).toInt() != 0)
        return senders;
    for (const QJsonValue& item : root.value(QLatin1String("value")).toArray()) {
        const QJsonValue users = item.toObject().value(QLatin1String("memo_data")).toObject().value(QLatin1String("user_list"));
        for (const QJsonValue& user : users.toArray()) {
            const QString key = user.isString() ? user.toString() : user.toVariant().toString();
            if (!key.isEmpty() && !senders.contains(key))
                senders << key;
        }
    }
    return senders;
}

void NotiManager::applyCounts(const Counts& counts)
{
    m_newCounts[Notices] = counts.newCount;
    m_totalCounts[Notices] = counts.total;
}

void NotiManager::applyPage(Page page)
{
    m_notices = std::move(page.memos);
}

void NotiManager::requestMemoCount(qint64 memberNo)
{
    if (const auto counts = fetchMemoCount(memberNo))
        applyCounts(*counts);
}

void NotiManager::requestMemoList(qint64 memberNo, int startIdx, int rows)
{
    if (auto page = fetchMemoList(memberNo, startIdx, rows))
        applyPage(std::move(*page));
}

void NotiManager::reset(bool all)
{
    m_messages.clear();
    m_notices.clear();
    if (all) {
        m_newCounts[FriendRequests] = 0;
        m_friendRequests.clear();
    }
}

void NotiManager::readAllNotices(qint64 memberNo)
{
    WebapiMemo& memo = WebapiMemo::Instance();
    std::string reply;
    if (memo.updateMemoReadAll(static_cast<quint64>(memberNo), memo.getMemoTypes(), reply) != 0)
        return;
    m_newCounts[Notices] = 0;
    updateBadge();
}

void NotiManager::readAllMessages(qint64 memberNo)
{
    WebapiMemo& memo = WebapiMemo::Instance();
    std::string reply;
    if (memo.updateMemoReadAll(static_cast<quint64>(memberNo), memo.getMemoFilter(), reply) == 0)
        m_newCounts[UnreadMessages] = 0;
}

void NotiManager::readNotice(qint64 memoSq)
{
    std::string reply;
    WebapiMemo::Instance().updateMemoRead(static_cast<quint64>(memoSq), reply);
}

int NotiManager::totalCount() const
{
    int total = 0;
    for (int kind = FriendRequests; kind <= UnreadMessages; ++kind)
        total += m_newCounts.value(kind, 0);
    return total;
}

int NotiManager::newNoticeCount() const
{
    return m_newCounts.value(Notices, 0);
}

int NotiManager::newCount(int kind) const
{
    return m_newCounts.value(kind, 0);
}

void NotiManager::setNewCount(int kind, int count)
{
    m_newCounts[kind] = count;
}

int NotiManager::totalKindCount(int kind) const
{
    return m_totalCounts.value(kind, 0);
}

const MemoInfo* NotiManager::notice(qint64 memoSq) const
{
    const auto it = m_notices.constFind(memoSq);
    return it == m_notices.constEnd() ? nullptr : &it.value();
}

void NotiManager::setNoticeRead(qint64 memoSq)
{
    const auto it = m_notices.find(memoSq);
    if (it != m_notices.end())
        it->read = true;
}

const MemoInfo* NotiManager::message(qint64 memoSq) const
{
    const auto it = m_messages.constFind(memoSq);
    return it == m_messages.constEnd() ? nullptr : &it.value();
}

void NotiManager::setMessageRead(qint64 memoSq)
{
    const auto it = m_messages.find(memoSq);
    if (it != m_messages.end())
        it->read = true;
}

const FriendRequest* NotiManager::friendRequest(const QString& senderId) const
{
    const auto it = m_friendRequests.constFind(senderId);
    return it == m_friendRequests.constEnd() ? nullptr : &it.value();
}

void NotiManager::addFriendRequest(const QString& senderId, const QString& nickname, qint64 timeMs)
{
    ::addFriendRequest(m_friendRequests, senderId, nickname, timeMs);
}

void NotiManager::removeFriendRequest(const QString& senderId)
{
    ::removeFriendRequest(m_friendRequests, senderId);
}

void NotiManager::setFriendRequestRead(const QString& senderId)
{
    const auto it = m_friendRequests.find(senderId);
    if (it != m_friendRequests.end())
        it->read = true;
}

void NotiManager::setAllFriendRequestsRead()
{
    for (FriendRequest& request : m_friendRequests)
        request.read = true;
}

void NotiManager::updateBadge() const
{
    if (MainWindow* window = MainWindow::registered())
        window->setNotiCount(totalCount());
}
