#include "friendlistmodel.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/roworder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace HV {
namespace MessengerUI {

namespace {

const std::wstring kFriendsGroup = L"ZU_Friends_";
const std::wstring kFavoritesGroup = L"ZU_Favorites_";
constexpr int kMaxCategoryName = 20;

bool needsDefaultGroup(const std::list<std::wstring>& groups)
{
    return groups.empty() || std::any_of(groups.begin(), groups.end(), [](const std::wstring& g) { return g.empty(); });
}

bool eraseFirst(std::list<std::wstring>& groups, const std::wstring& group)
{
    const auto it = std::find(groups.begin(), groups.end(), group);
    if (it == groups.end())
        return false;
    groups.erase(it);
    return true;
}

// The server keeps a friend's groups as a set.
bool sameGroups(const std::list<std::wstring>& a, const std::list<std::wstring>& b)
{
    return std::set<std::wstring>(a.begin(), a.end()) == std::set<std::wstring>(b.begin(), b.end());
}

} // namespace

bool isRowBefore(const FriendRow& a, const FriendRow& b)
{
    if (RowOrder::presenceRank(a.presence) != RowOrder::presenceRank(b.presence))
        return RowOrder::isPresenceLess(b.presence, a.presence);
    return RowOrder::isNameAfter(b.nickName, a.nickName);
}

FriendListModel::FriendListModel(HVMsgLibInterface* bridge, QObject* parent) : QObject(parent), m_bridge(bridge)
{
    m_order = {favoriteName(), friendsName()};
    // The answers to the sign-in's user-info requests come in a burst: they are gathered and
    // the list reads them once per turn of the event loop.
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &FriendListModel::flushNoted);
    m_defaultGroupSending.setSingleShot(true);
    m_defaultGroupSending.setInterval(0);
    connect(&m_defaultGroupSending, &QTimer::timeout, this, &FriendListModel::sendDefaultGroups);
    if (m_bridge) {
        const auto one = [this](const std::string& id) { refreshFriend(id); };
        using B = HVMsgLibInterface;
        connect(m_bridge, &B::signal_OnFriendList, this, [this] { refresh(); });
        connect(m_bridge, &B::signal_OnFriendAdded, this, one);
        connect(m_bridge, &B::signal_OnFriendUpdated, this, one);
        connect(m_bridge, &B::signal_OnFriendRemoved, this, one);
        connect(m_bridge, &B::signal_OnFriendUnsubscribed, this, one);
        connect(m_bridge, &B::signal_OnFriendPresence, this,
                [this](const std::string& id, HV::Messenger::PresenceStateType) { refreshFriend(id); });
        connect(m_bridge, &B::signal_OnFriendPresenceOfGame, this, &FriendListModel::onGamePresence);
        connect(m_bridge, &B::signal_OnUserInfo, this,
                [this](const std::string& id, const std::wstring&, const std::string&) { noteFriendChanged(id); });
        connect(m_bridge, &B::signal_OnLastActivity, this,
                [this](const std::string& id, long&) { noteFriendChanged(id); });
        connect(m_bridge, &B::signal_OnSysMsgChangeNickName, this,
                [this](const std::string& id, const std::wstring&) { refreshFriend(id); });
        connect(m_bridge, &B::signal_OnGetFirendCategoryList, this, &FriendListModel::onCategoryList);
        connect(m_bridge, &B::signal_OnBlockingUserListDetail, this, &FriendListModel::onBlockingList);
        connect(m_bridge, &B::signal_OnAddBlockingUser, this, [this](const std::string& id) { setBlocked(id, true); });
        connect(m_bridge, &B::signal_OnRemoveBlockingUser, this,
                [this](const std::string& id) { setBlocked(id, false); });
    }
    // "1 min ago" grows while the list is open.
    m_activityTick.setInterval(kActivityTickMs);
    connect(&m_activityTick, &QTimer::timeout, this, &FriendListModel::tick);
    m_activityTick.start();
    rebuild();
}

void FriendListModel::setClock(std::function<qint64()> now)
{
    m_now = now ? std::move(now) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void FriendListModel::tick()
{
    const bool anyOffline = std::any_of(m_friends.begin(), m_friends.end(), [](const auto& entry) {
        return entry.second.presence == HV::Messenger::PRESENCE_OFFLINE;
    });
    if (anyOffline)
        rebuild();
}

int FriendListModel::secondsSinceActivity(const std::string& id, int reported)
{
    // The server tells how long ago as of its answer: the time since then is added. Without
    // an answer there is nothing to count from.
    if (reported < 0)
        return -1;
    const qint64 now = m_now();
    auto seen = m_activitySeen.find(id);
    if (seen == m_activitySeen.end() || seen->second.first != reported)
        seen = m_activitySeen.insert_or_assign(id, std::make_pair(reported, now)).first;
    const qint64 since = std::max<qint64>(0, now - seen->second.second) / 1000;
    return int(std::min<qint64>(std::numeric_limits<int>::max(), qint64(reported) + since));
}

QString FriendListModel::favoriteName() { return QCoreApplication::translate("MyFriendTree", "FAVORITE"); }
QString FriendListModel::friendsName() { return QCoreApplication::translate("MyFriendTree", "FRIENDS"); }

QString FriendListModel::groupDisplayName(const std::wstring& group)
{
    if (group == kFriendsGroup)
        return friendsName();
    if (group == kFavoritesGroup)
        return favoriteName();
    return QString::fromStdWString(group);
}

std::wstring FriendListModel::storedGroupName(const QString& category)
{
    if (category == friendsName())
        return kFriendsGroup;
    if (category == favoriteName())
        return kFavoritesGroup;
    return category.toStdWString();
}

QString FriendListModel::formatLastActivity(int s)
{
    // The texts belong to the friend tree's context; the macro lets lupdate file them there.
    struct Step
    {
        int below;
        int unit;
        const char* text;
    };
    static const Step steps[] = {
        {3600, 60, QT_TRANSLATE_NOOP("MyFriendTree", "%1 minute ago")},
        {86400, 3600, QT_TRANSLATE_NOOP("MyFriendTree", "%1 hour ago")},
        {2678400, 86400, QT_TRANSLATE_NOOP("MyFriendTree", "%1 day ago")},
        {32140800, 2678400, QT_TRANSLATE_NOOP("MyFriendTree", "%1 month ago")},
        {321408000, 32140800, QT_TRANSLATE_NOOP("MyFriendTree", "%1 year ago")},
    };
    static const char* const longAgo = QT_TRANSLATE_NOOP("MyFriendTree", "10years more ago");
    const auto tr = [](const char* text) { return QCoreApplication::translate("MyFriendTree", text); };
    if (s < 0)
        return QString();  // the server knows no last activity
    if (s <= 60)
        return tr(steps[0].text).arg(1);
    for (const Step& step : steps) {
        if (s < step.below)
            return tr(step.text).arg(s / step.unit);
    }
    return tr(longAgo);
}

int FriendListModel::presenceRank(int presence)
{
    switch (presence) {
    case HV::Messenger::PRESENCE_PLAYING: return 0;
    case HV::Messenger::PRESENCE_BUSY: return 2;
    case HV::Messenger::PRESENCE_AWAY: return 3;
    case HV::Messenger::PRESENCE_OFFLINE: return 4;
    default: return 1;  // online and every value this system never sets
    }
}

int FriendListModel::gameNumber(const std::string& code)
{
    bool ok = false;
    const int number = QString::fromStdString(code).toInt(&ok, 10);
    return ok ? number : 0;
}

QStringList FriendListModel::categoryNames() const
{
    QStringList names;
    for (const QString& name : m_order)
        names << name;
    return names;
}

const FriendCategory* FriendListModel::category(const QString& name) const
{
    for (const FriendCategory& c : m_view)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool FriendListModel::hasFriendIn(const QString& name, const std::string& id) const
{
    const FriendCategory* c = category(name);
    return c && findRow(*c, id);
}

const FriendRow* FriendListModel::findRow(const FriendCategory& category, const std::string& id) const
{
    // Every row of a friend was placed by one key (presence, name), kept beside the view: its
    // place in the order is a binary search away. Rows of equal keys sit side by side.
    const auto placed = m_placed.find(id);
    if (placed == m_placed.end())
        return nullptr;
    const auto range = std::equal_range(category.rows.begin(), category.rows.end(), placed->second, isRowBefore);
    for (auto it = range.first; it != range.second; ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

bool FriendListModel::isCategory(const QString& name) const
{
    return std::find(m_order.begin(), m_order.end(), name) != m_order.end();
}

bool FriendListModel::isUserCategory(const QString& name) const
{
    return isCategory(name) && name != favoriteName() && name != friendsName();
}

void FriendListModel::ensureCategory(const QString& name, int at)
{
    if (name.isEmpty() || isCategory(name))
        return;
    if (at < 0 || at > int(m_order.size()))
        m_order.push_back(name);
    else
        m_order.insert(m_order.begin() + at, name);
}

bool FriendListModel::toggleOfflineFriends()
{
    m_offlineHidden = !m_offlineHidden;
    rebuild();
    return m_offlineHidden;
}

void FriendListModel::refresh()
{
    m_noted.clear();  // every record is read now
    m_friends.clear();
    // Read in place: the roster of thousands is copied often enough on its way here.
    if (const HV::Messenger::FriendMap* records = m_bridge ? m_bridge->GetFriendData() : nullptr)
        for (const auto& [id, info] : *records)
            if (info.relation == HV::Messenger::RELATION_FRIEND && !id.empty())
                m_friends.emplace_hint(m_friends.end(), id, info);
    // Judged on the server's records only: a group list this list has just sent may not be
    // back yet, and asking for the default group then would overwrite it on the server.
    for (const auto& [id, info] : m_friends) {
        if (needsDefaultGroup(info.groups))
            requestDefaultGroup(info);
        else
            m_defaultGroupPending.erase(id);
    }
    applySentGroups();
    rebuild();
}

void FriendListModel::applySentGroups()
{
    // The server sends the friends' new groups back one friend at a time: until a friend's
    // record shows what was sent, the list keeps what was sent, or a category just renamed or
    // removed would come back from the friends not yet answered.
    for (auto it = m_sentGroups.begin(); it != m_sentGroups.end();) {
        const auto found = m_friends.find(it->first);
        if (found == m_friends.end() || sameGroups(found->second.groups, it->second)) {
            it = m_sentGroups.erase(it);
            continue;
        }
        found->second.groups = it->second;
        ++it;
    }
}

void FriendListModel::rebuild()
{
    // FAVORITE stays first and FRIENDS always exists, whatever the server's list says.
    if (m_order.empty() || m_order.front() != favoriteName()) {
        m_order.erase(std::remove(m_order.begin(), m_order.end(), favoriteName()), m_order.end());
        m_order.insert(m_order.begin(), favoriteName());
    }
    ensureCategory(friendsName());
    for (const auto& [id, info] : m_friends)
        for (const std::wstring& group : info.groups)
            ensureCategory(groupDisplayName(group));

    m_view.clear();
    m_placed.clear();
    for (const QString& name : m_order)
        m_view.push_back({name, {}});
    for (const auto& [id, info] : m_friends) {
        const std::set<QString> shown = shownCategories(id, info);
        if (shown.empty())
            continue;
        const FriendRow row = makeRow(id, info);
        m_placed[id] = placedKey(row);
        for (FriendCategory& c : m_view)
            if (shown.count(c.name))
                c.rows.push_back(row);
    }
    for (FriendCategory& c : m_view)
        std::stable_sort(c.rows.begin(), c.rows.end(), isRowBefore);
    emit changed();
}

FriendRow FriendListModel::makeRow(const std::string& id, const HV::Messenger::FriendInfo& info)
{
    FriendRow row{id,
                  info.nickName.empty() ? QCoreApplication::translate("MyFriendTree", "No NickName")
                                        : QString::fromStdWString(info.nickName),
                  info.presence,
                  formatLastActivity(secondsSinceActivity(id, info.lastActivity)),
                  info.gameTitle,
                  info.gameCode,
                  info.gameStatus,
                  info.profileImageUrl};
    if (const auto game = m_games.find(id); game != m_games.end()) {
        row.gameTitle = game->second.title;
        row.gameCode = game->second.code;
        row.gameStatus = game->second.status;
    }
    return row;
}

// The categories a friend's rows belong in; none while hidden or blocked.
std::set<QString> FriendListModel::shownCategories(const std::string& id, const HV::Messenger::FriendInfo& info) const
{
    std::set<QString> shown;
    if ((m_offlineHidden && info.presence == HV::Messenger::PRESENCE_OFFLINE) || m_blocked.count(id))
        return shown;
    for (const std::wstring& group : info.groups)
        if (!group.empty())
            shown.insert(groupDisplayName(group));
    if (shown.empty())
        shown.insert(friendsName());  // listed as a friend while its default group is on its way
    return shown;
}

// Takes the bridge's record of one member; false when nothing the list shows can have changed.
bool FriendListModel::readFriend(const std::string& id)
{
    const HV::Messenger::FriendMap* live = m_bridge ? m_bridge->GetFriendData() : nullptr;
    const auto found = live ? live->find(id) : HV::Messenger::FriendMap::const_iterator();
    if (id.empty() || !live || found == live->end() || found->second.relation != HV::Messenger::RELATION_FRIEND) {
        m_defaultGroupPending.erase(id);
        return m_friends.erase(id) > 0;
    }
    m_friends[id] = found->second;
    if (needsDefaultGroup(found->second.groups))
        requestDefaultGroup(found->second);
    else
        m_defaultGroupPending.erase(id);
    return true;
}

bool FriendListModel::needsNewCategory(const std::string& id) const
{
    const auto found = m_friends.find(id);
    if (found == m_friends.end())
        return false;
    return std::any_of(found->second.groups.begin(), found->second.groups.end(), [this](const std::wstring& g) {
        return !g.empty() && !isCategory(groupDisplayName(g));
    });
}

// Takes the friend's rows out of every category and puts them back where they now belong, by
// binary search in each category's order: the old rows are found by the key they were placed by.
void FriendListModel::placeRows(const std::string& id)
{
    const auto found = m_friends.find(id);
    std::set<QString> shown;
    if (found != m_friends.end())
        shown = shownCategories(id, found->second);
    const FriendRow row = found != m_friends.end() ? makeRow(id, found->second) : FriendRow{};
    for (FriendCategory& c : m_view) {
        if (const FriendRow* old = findRow(c, id))
            c.rows.erase(c.rows.begin() + (old - c.rows.data()));
        if (shown.count(c.name))
            c.rows.insert(std::upper_bound(c.rows.begin(), c.rows.end(), row, isRowBefore), row);
    }
    if (shown.empty())
        m_placed.erase(id);
    else
        m_placed[id] = placedKey(row);
}

// The same for many friends at once: each category is gone through once, the changed rows
// taken out, sorted among themselves and merged back. Moving each row alone would shift the
// category's rows once per friend, which the sign-in's bursts of thousands of answers make
// quadratic. Rows of equal keys end in the same order as placeRows(id) one id after another.
void FriendListModel::placeRows(const std::vector<std::string>& ids)
{
    std::vector<std::pair<std::set<QString>, FriendRow>> placed;
    placed.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto found = m_friends.find(id);
        std::set<QString> shown = found != m_friends.end() ? shownCategories(id, found->second) : std::set<QString>();
        if (shown.empty()) {
            m_placed.erase(id);
            continue;
        }
        FriendRow row = makeRow(id, found->second);
        m_placed[id] = placedKey(row);
        placed.emplace_back(std::move(shown), std::move(row));
    }
    const std::unordered_set<std::string> moving(ids.begin(), ids.end());
    for (FriendCategory& c : m_view) {
        auto& rows = c.rows;
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const FriendRow& r) { return moving.count(r.id) > 0; }),
                   rows.end());
        const std::ptrdiff_t kept = std::ptrdiff_t(rows.size());
        for (const auto& [shown, row] : placed)
            if (shown.count(c.name))
                rows.push_back(row);
        std::stable_sort(rows.begin() + kept, rows.end(), isRowBefore);
        std::inplace_merge(rows.begin(), rows.begin() + kept, rows.end(), isRowBefore);
    }
}

FriendRow FriendListModel::placedKey(const FriendRow& row)
{
    FriendRow key;
    key.presence = row.presence;
    key.nickName = row.nickName;
    return key;
}

void FriendListModel::refreshFriend(const std::string& id)
{
    m_noted.erase(id);
    if (!readFriend(id))
        return;
    if (needsNewCategory(id)) {
        rebuild();  // a group the tree does not hold yet: the categories change
        return;
    }
    placeRows(id);
    emit rowsChanged({id});
}

void FriendListModel::noteFriendChanged(const std::string& id)
{
    m_noted.insert(id);
    if (!m_flush.isActive())
        m_flush.start();
}

void FriendListModel::flushNoted()
{
    // At most kFlushSlice friends a turn: a burst of thousands read in one would hold the GUI
    // thread; the rest follow on the next turns.
    std::vector<std::string> ids;
    bool newCategory = false;
    for (int read = 0; read < kFlushSlice && !m_noted.empty(); ++read) {
        const std::string id = std::move(m_noted.extract(m_noted.begin()).value());
        if (readFriend(id)) {
            ids.push_back(id);
            newCategory = newCategory || needsNewCategory(id);
        }
    }
    if (!m_noted.empty())
        m_flush.start();
    if (ids.empty())
        return;
    if (newCategory) {
        rebuild();
        return;
    }
    placeRows(ids);
    emit rowsChanged(ids);
}

void FriendListModel::requestDefaultGroup(const HV::Messenger::FriendInfo& info)
{
    if (!m_bridge || !m_defaultGroupPending.insert(info.id).second)
        return;  // one request per member until its record comes back whole
    // Sent over the next turns of the event loop: each request is written at once, and a first
    // sign-in with thousands of friends would send them all in the roster's own turn.
    m_defaultGroupQueue.push_back(info.id);
    if (!m_defaultGroupSending.isActive())
        m_defaultGroupSending.start();
}

void FriendListModel::sendDefaultGroups()
{
    for (int sent = 0; sent < kRequestSlice && !m_defaultGroupQueue.empty() && m_bridge; ++sent) {
        std::string id = std::move(m_defaultGroupQueue.front());
        m_defaultGroupQueue.pop_front();
        const auto found = m_friends.find(id);
        if (found == m_friends.end() || !needsDefaultGroup(found->second.groups)) {
            m_defaultGroupPending.erase(id);  // gone, or filed meanwhile
            continue;
        }
        std::list<std::wstring> groups;
        for (const std::wstring& group : found->second.groups)
            if (!group.empty())
                groups.push_back(group);
        if (std::find(groups.begin(), groups.end(), kFriendsGroup) == groups.end())
            groups.push_back(kFriendsGroup);
        m_bridge->RequestUpdateFriendGroup(id, groups);
        m_bridge->RequestUserInfo(id);
    }
    if (!m_defaultGroupQueue.empty())
        m_defaultGroupSending.start();
}

void FriendListModel::updateGroups(const std::string& id, const std::list<std::wstring>& groups)
{
    m_friends[id].groups = groups;
    m_sentGroups[id] = groups;
    if (m_bridge)
        m_bridge->RequestUpdateFriendGroup(id, groups);
}

void FriendListModel::saveCategoryList()
{
    if (!m_bridge)
        return;
    HV::Messenger::FriendGroupInfo info;
    if (const HV::Messenger::LoginInfo* login = m_bridge->GetLoginInfo())
        info.id = login->jid;
    // Every category the tree holds goes back, empty ones too: an empty user category is kept.
    for (const QString& name : m_order)
        info.groups.push_back(storedGroupName(name));
    m_bridge->RequestSetFriendCategoryList(info);
    m_bridge->RequestGetFriendCategoryList();
    ++m_savesUnanswered;
}

void FriendListModel::onGamePresence(const std::string& id, const std::string& title, const std::string& code,
                                     const std::string& status)
{
    m_games[id] = {title, code, status};
    refreshFriend(id);
}

void FriendListModel::onCategoryList(bool success, HV::Messenger::FriendGroupInfoList& lists)
{
    // Only the answer to the latest save counts: an earlier one would bring back a name the
    // user has renamed or removed since.
    if (m_savesUnanswered > 0 && --m_savesUnanswered > 0)
        return;
    if (!success)
        return;
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    for (const HV::Messenger::FriendGroupInfo& list : lists)
        if (!login || list.id.empty() || list.id == login->jid) {
            applyCategoryList(list.groups);
            return;
        }
}

void FriendListModel::applyCategoryList(const std::list<std::wstring>& groups)
{
    // The server's order first; a category the tree holds and the list lacks (one just made,
    // whose save has not come back yet) keeps its place after them instead of vanishing.
    std::vector<QString> order{favoriteName()};
    for (const std::wstring& group : groups) {
        const QString name = groupDisplayName(group);
        if (!name.isEmpty() && std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    }
    for (const QString& name : m_order)
        if (std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    m_order = order;
    rebuild();
}

QString FriendListModel::newCategory()
{
    const QString base = QCoreApplication::translate("MyFriendTree", "NEW CATEGORY") + " ";
    // Not std::rand(): unseeded, it gives every run the same number.
    const int start = static_cast<int>(QRandomGenerator::global()->bounded(100));
    QString name;
    for (int step = 0; name.isEmpty() || isCategory(name); ++step)
        name = base + QString::number(start + step);  // never the name of an existing category
    ensureCategory(name);
    rebuild();
    saveCategoryList();
    return name;
}

bool FriendListModel::renameCategory(const QString& current, const QString& newName)
{
    if (!isUserCategory(current) || newName.isEmpty() || newName.size() > kMaxCategoryName ||
        newName == favoriteName() || newName == friendsName() || isCategory(newName))
        return false;
    *std::find(m_order.begin(), m_order.end(), current) = newName;
    for (auto& [id, info] : m_friends) {
        std::list<std::wstring> groups = info.groups;
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&current](const std::wstring& g) { return groupDisplayName(g) == current; });
        if (it == groups.end())
            continue;
        *it = newName.toStdWString();
        updateGroups(id, groups);
    }
    rebuild();
    saveCategoryList();
    return true;
}

bool FriendListModel::removeCategory(const QString& name)
{
    if (!isUserCategory(name))
        return false;
    m_order.erase(std::find(m_order.begin(), m_order.end(), name));
    for (auto& [id, info] : m_friends) {
        std::list<std::wstring> groups = info.groups;
        if (!eraseFirst(groups, storedGroupName(name)))
            continue;
        // A friend whose only category goes stays a friend under FRIENDS.
        if (std::none_of(groups.begin(), groups.end(), [](const std::wstring& g) { return !g.empty(); }))
            groups.push_back(kFriendsGroup);
        updateGroups(id, groups);
    }
    rebuild();
    saveCategoryList();
    return true;
}

bool FriendListModel::moveCategoryUp(const QString& name)
{
    const auto it = std::find(m_order.begin(), m_order.end(), name);
    if (it == m_order.end() || it == m_order.begin() || *(it - 1) == favoriteName())
        return false;
    std::iter_swap(it, it - 1);
    rebuild();
    saveCategoryList();
    return true;
}

bool FriendListModel::moveCategoryDown(const QString& name)
{
    const auto it = std::find(m_order.begin(), m_order.end(), name);
    if (it == m_order.end() || it + 1 == m_order.end() || name == favoriteName())
        return false;
    std::iter_swap(it, it + 1);
    rebuild();
    saveCategoryList();
    return true;
}

bool FriendListModel::blockFriend(const std::string& id)
{
    if (!m_bridge || !m_friends.count(id))
        return false;
    m_bridge->RequestAddBlockingUser(id);
    return true;
}

void FriendListModel::onBlockingList(std::list<HV::Messenger::BlockingUserInfo>& list)
{
    m_blocked.clear();
    for (const HV::Messenger::BlockingUserInfo& blocked : list)
        m_blocked.insert(blocked.server.empty() ? blocked.id : blocked.id + "@" + blocked.server);
    rebuild();
}

void FriendListModel::setBlocked(const std::string& id, bool blocked)
{
    if (blocked)
        m_blocked.insert(id);
    else
        m_blocked.erase(id);
    if (!readFriend(id))
        return;
    placeRows(id);
    emit rowsChanged({id});
}

bool FriendListModel::isFriendInCategory(const std::string& id, const QString& category) const
{
    const auto found = m_friends.find(id);
    return found != m_friends.end() &&
           std::any_of(found->second.groups.begin(), found->second.groups.end(),
                       [&category](const std::wstring& g) { return groupDisplayName(g) == category; });
}

bool FriendListModel::addToCategory(const std::string& id, const QString& category)
{
    const auto found = m_friends.find(id);
    if (found == m_friends.end() || !isCategory(category) || category == friendsName() ||
        isFriendInCategory(id, category))
        return false;
    std::list<std::wstring> groups = found->second.groups;
    groups.remove(std::wstring());
    // A friend listed under FRIENDS only by default gets the group written out.
    if (std::find(groups.begin(), groups.end(), kFriendsGroup) == groups.end())
        groups.push_front(kFriendsGroup);
    groups.push_back(storedGroupName(category));
    updateGroups(id, groups);
    rebuild();
    return true;
}

bool FriendListModel::removeFromCategory(const std::string& id, const QString& category)
{
    const auto found = m_friends.find(id);
    if (found == m_friends.end() || category == friendsName())
        return false;
    std::list<std::wstring> groups = found->second.groups;
    if (!eraseFirst(groups, storedGroupName(category)))
        return false;
    if (std::none_of(groups.begin(), groups.end(), [](const std::wstring& g) { return !g.empty(); }))
        groups.push_back(kFriendsGroup);
    updateGroups(id, groups);
    rebuild();
    return true;
}

bool FriendListModel::dropFriend(const std::string& id, const QString& source, const QString& destination)
{
    const auto found = m_friends.find(id);
    if (found == m_friends.end() || !isCategory(source) || !isCategory(destination) || source == destination)
        return false;  // only confirmed friends, only between categories the tree holds
    const bool add = !hasFriendIn(destination, id);
    std::list<std::wstring> groups = found->second.groups;
    bool changed = false;
    if (source != friendsName() && eraseFirst(groups, storedGroupName(source))) {
        if (!add && std::none_of(groups.begin(), groups.end(), [](const std::wstring& g) { return !g.empty(); }))
            groups.push_back(kFriendsGroup);
        updateGroups(id, groups);
        changed = true;
    }
    if (add) {
        const std::wstring group = storedGroupName(destination);
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
        // A friend listed under FRIENDS only by default gets the group written out when it moves.
        if (source == friendsName() && std::find(groups.begin(), groups.end(), kFriendsGroup) == groups.end())
            groups.push_front(kFriendsGroup);
        updateGroups(id, groups);
        changed = true;
    }
    if (changed)
        rebuild();
    return changed;
}

} // namespace MessengerUI
} // namespace HV
