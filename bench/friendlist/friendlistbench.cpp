// Sign-in of a member with many friends through the real messenger server (Prosody on
// 127.0.0.1, seeded by the test platform): the home panel's friend list (model, tree, the small
// panel that asks every friend's user info) against the leanest list Qt offers for the same
// work, a QStandardItemModel under a QSortFilterProxyModel with dynamic sorting in a QTreeView,
// fed by the same bridge signals. Sides alternate, each signs in afresh; figures are medians.
//   bench_friendlist [friend counts, default "100 1000 5000"] [--rounds N] [--online N]
#include "messengerworld.h"

#include "bench/benchloop.h"

#include "tests/platform/messengerlib/barexmpp.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/widgets/roworder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>
#include <QXmppPresence.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

using quarn::bench::settle;
using quarn::bench::waitFor;

constexpr qint64 kMe = 1;
constexpr qint64 kFirstFriend = 100000;

// Times every event the GUI thread handles at the outermost level: the longest is the longest
// stall, the sum over a window the GUI thread's work in it.
class TimedApp : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        // Other threads deliver events through here too: only the GUI thread's are timed, and
        // only it touches the depth.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        if (m_depth++ > 0) {
            const bool done = QApplication::notify(receiver, event);
            --m_depth;
            return done;
        }
        // Named before it is handled: the event may delete its receiver (a deferred delete).
        const int type = int(event->type());
        const char* const receiverClass = receiver->metaObject()->className();
        // A timer says little by itself: the object it serves tells which deferred step it is.
        const QObject* const owner = receiver->parent();
        const char* const ownerClass = owner ? owner->metaObject()->className() : nullptr;
        QElapsedTimer clock;
        clock.start();
        const bool done = QApplication::notify(receiver, event);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        --m_depth;
        if (m_marked) {
            markedMs = ms;
            m_marked = false;
        }
        if (ms > longest) {
            longest = ms;
            longestWhat = ownerClass ? QString("%1 to %2 of %3").arg(type).arg(receiverClass, ownerClass)
                                     : QString("%1 to %2").arg(type).arg(receiverClass);
        }
        total += ms;
        return done;
    }
    // The event now being handled is timed on its own as well (the roster's).
    void markEvent() { m_marked = true; }
    void reset()
    {
        longest = 0;
        total = 0;
        longestWhat.clear();
    }
    double longest = 0;
    double total = 0;
    QString longestWhat;
    double markedMs = -1;

private:
    int m_depth = 0;
    bool m_marked = false;
};

TimedApp* timedApp() { return static_cast<TimedApp*>(QCoreApplication::instance()); }



// The friends that are signed in, each a bare XMPP client on a thread of its own, so that their
// work never lands on the GUI thread being measured.
class OnlineFriends : public QObject
{
public:
    OnlineFriends(MessengerWorld& world, int count) : m_world(world)
    {
        m_thread.start();
        for (int i = 0; i < count; ++i)
            m_tokens.push_back(world.token(kFirstFriend + i));
        runThere([this, count] {
            for (int i = 0; i < count; ++i) {
                auto peer = std::make_unique<quarn::test::BareXmpp>();
                if (peer->connect(m_world.host(), m_world.port(), MessengerWorld::jid(kFirstFriend + i),
                                  m_tokens[size_t(i)]))
                    m_peers.push_back(std::move(peer));
            }
        });
    }
    ~OnlineFriends() override
    {
        runThere([this] { m_peers.clear(); });
        m_thread.quit();
        m_thread.wait();
    }
    int count() const { return int(m_peers.size()); }
    void setAway(int which, bool away)
    {
        runThere([this, which, away] {
            QXmppPresence presence;
            presence.setAvailableStatusType(away ? QXmppPresence::Away : QXmppPresence::Online);
            m_peers[size_t(which)]->client().setClientPresence(presence);
        });
    }

private:
    void runThere(const std::function<void()>& work) { quarn::bench::runOn(m_thread, work); }
    MessengerWorld& m_world;
    QThread m_thread;
    std::vector<std::string> m_tokens;
    std::vector<std::unique_ptr<quarn::test::BareXmpp>> m_peers;
};

// The plain Qt list: one item per friend, sorted by the proxy with the same row order.
class StandardList
{
public:
    explicit StandardList(HVMsgLibInterface& bridge)
    {
        m_proxy.setSourceModel(&m_model);
        m_proxy.setDynamicSortFilter(true);
        m_proxy.setSortRole(Qt::UserRole);
        m_view.setModel(&m_proxy);
        m_view.setSortingEnabled(true);
        m_view.sortByColumn(0, Qt::DescendingOrder);
        m_view.resize(240, 600);
        m_view.show();
        auto* b = &bridge;
        QObject::connect(b, &HVMsgLibInterface::signal_OnFriendList, &m_view, [this, b](const HV::Messenger::FriendMap& map) {
            for (const auto& [id, info] : map) {
                std::string asked = id;
                b->RequestUserInfo(asked);
                setRow(id, QString::fromStdWString(info.nickName), info.presence);
            }
        });
        QObject::connect(b, &HVMsgLibInterface::signal_OnUserInfo, &m_view,
                         [this](const std::string& id, const std::wstring& nick, const std::string&) {
                             ++m_answers;
                             if (m_rows.count(id))
                                 setRow(id, QString::fromStdWString(nick), -1);
                         });
        QObject::connect(b, &HVMsgLibInterface::signal_OnFriendPresence, &m_view,
                         [this](const std::string& id, HV::Messenger::PresenceStateType state) {
                             if (m_rows.count(id))
                                 setRow(id, QString(), int(state));
                         });
    }
    int rows() const { return m_model.rowCount(); }
    bool shown() const { return true; }  // the view has every row the model has
    int named() const { return m_named; }
    int answers() const { return m_answers; }
    bool settled() const { return true; }
    int state(const std::string& id) const
    {
        const auto found = m_rows.find(id);
        return found == m_rows.end() ? -1 : found->second->data(Qt::UserRole + 1).toInt();
    }

private:
    class Proxy : public QSortFilterProxyModel
    {
    protected:
        bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
        {
            const int sa = a.data(Qt::UserRole + 1).toInt(), sb = b.data(Qt::UserRole + 1).toInt();
            if (RowOrder::presenceRank(sa) != RowOrder::presenceRank(sb))
                return RowOrder::isPresenceLess(sa, sb);
            return RowOrder::isNameAfter(a.data().toString(), b.data().toString());
        }
    };
    void setRow(const std::string& id, const QString& nick, int state)
    {
        auto& item = m_rows[id];
        if (!item) {
            item = new QStandardItem;
            item->setData(5, Qt::UserRole + 1);
            m_model.appendRow(item);
        }
        if (!nick.isEmpty() && item->text() != nick) {
            if (item->text().isEmpty())
                ++m_named;
            item->setText(nick);
        }
        if (state >= 0)
            item->setData(state, Qt::UserRole + 1);
    }
    QStandardItemModel m_model;
    Proxy m_proxy;
    QTreeView m_view;
    std::map<std::string, QStandardItem*> m_rows;
    int m_named = 0;
    int m_answers = 0;
};

// Ours: the model, the tree and the small home panel, as the messenger wires them.
class OurList
{
public:
    explicit OurList(HVMsgLibInterface& bridge) : m_model(&bridge), m_tree(&m_model), m_panel(nullptr, &bridge)
    {
        m_tree.resize(240, 600);
        m_tree.show();
        QObject::connect(&bridge, &HVMsgLibInterface::signal_OnUserInfo, &m_tree,
                         [this](const std::string&, const std::wstring&, const std::string&) { ++m_answers; });
    }
    int rows() const
    {
        const auto* friends = m_model.category(FriendListModel::friendsName());
        return friends ? int(friends->rows.size()) : 0;
    }
    // Rows that show a nickname from the server.
    int named() const
    {
        const auto* friends = m_model.category(FriendListModel::friendsName());
        const QString none = QCoreApplication::translate("MyFriendTree", "No NickName");
        int n = 0;
        for (const auto& row : friends ? friends->rows : std::vector<HV::MessengerUI::FriendRow>())
            n += row.nickName != none;
        return n;
    }
    int answers() const { return m_answers; }
    bool settled() const { return !m_model.hasNotedChanges(); }
    // The tree brings its rows in line over turns of the event loop, after the model has them.
    bool shown() const { return !m_tree.hasPendingRows(); }
    int state(const std::string& id) const
    {
        const auto items = m_tree.findItems(id);
        return items.empty() ? -1 : items.front()->state;
    }

private:
    FriendListModel m_model;
    HV::MessengerUI::MyFriendTree m_tree;
    HV::MessengerUI::HomeMinWidget m_panel;
    int m_answers = 0;
};

struct Round
{
    double roster = -1;    // ms from the sign-in to the roster's arrival (the server's and layer's part)
    double complete = -1;  // ms from the roster's arrival to every friend's row in the list's model
    double shown = -1;     // ms from the roster's arrival to every row in the view as well
    double rosterEvent = -1;  // the event that delivered the roster, from its start
    int named = 0;         // rows showing a name from the server when the answers were in
    double answered = -1;  // ms from the roster's arrival to every user-info answer handled
    double stall = 0;      // the longest single GUI-thread event meanwhile
    QString stallWhat;     // its event type and receiver
    double presence = 0;   // GUI-thread work of one presence change, repaint included (median)
    double handler = 0;    // the list's handling of that presence signal alone (median)
    double work = 0;       // GUI-thread work in total until complete
};

template <class List>
Round signIn(MessengerWorld& world, OnlineFriends& online, int friends, int deadlineMs)
{
    Round round;
    HVMsgLibInterface bridge{nullptr, nullptr};
    QElapsedTimer clock;
    bool rosterIn = false;
    // Connected before the list, so the clock starts before the list handles the roster.
    QObject::connect(&bridge, &HVMsgLibInterface::signal_OnFriendList, &bridge, [&] {
        timedApp()->reset();
        timedApp()->markEvent();
        clock.start();
        rosterIn = true;
    });
    QElapsedTimer handling;
    double handled = 0;
    QObject::connect(&bridge, &HVMsgLibInterface::signal_OnFriendPresence, &bridge, [&] { handling.start(); });
    List list(bridge);
    QObject::connect(&bridge, &HVMsgLibInterface::signal_OnFriendPresence, &bridge,
                     [&] { handled = double(handling.nsecsElapsed()) / 1e6; });
    QElapsedTimer signIn;
    signIn.start();
    bridge.Connect(world.host(), MessengerWorld::jid(kMe), world.token(kMe));
    if (!waitFor([&] { return rosterIn; }, deadlineMs))
        return round;
    round.roster = double(signIn.nsecsElapsed()) / 1e6 - double(clock.nsecsElapsed()) / 1e6;
    if (waitFor([&] { return list.rows() == friends; }, deadlineMs))
        round.complete = double(clock.nsecsElapsed()) / 1e6;
    if (waitFor([&] { return list.rows() == friends && list.shown(); }, deadlineMs))
        round.shown = double(clock.nsecsElapsed()) / 1e6;
    // The answers to the panel's user-info requests, each handled (gathered ones included).
    if (waitFor([&] { return list.answers() >= friends && list.settled(); }, deadlineMs))
        round.answered = double(clock.nsecsElapsed()) / 1e6;
    round.named = list.named();
    settle(300);  // what a list defers to later turns of the loop counts as well
    round.stall = timedApp()->longest;
    round.rosterEvent = timedApp()->markedMs;
    round.stallWhat = timedApp()->longestWhat;
    round.work = timedApp()->total;
    if (round.complete < 0)
        return round;
    std::vector<double> samples, handlers;
    const std::string who = MessengerWorld::jid(kFirstFriend);
    for (int i = 0; i < 11 && online.count() > 0; ++i) {
        const bool away = i % 2 == 0;
        settle(50);
        timedApp()->reset();
        online.setAway(0, away);
        const int want = away ? HV::Messenger::PRESENCE_AWAY : HV::Messenger::PRESENCE_ONLINE;
        if (!waitFor([&] { return list.state(who) == want; }, 10000))
            break;
        settle(100);  // a deferred layout of the moved row belongs to the change
        samples.push_back(timedApp()->total);
        handlers.push_back(handled);
    }
    std::sort(samples.begin(), samples.end());
    std::sort(handlers.begin(), handlers.end());
    round.presence = samples.empty() ? -1 : samples[samples.size() / 2];
    round.handler = handlers.empty() ? -1 : handlers[handlers.size() / 2];
    bridge.DisConnect();
    settle(200);
    return round;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void report(const char* side, const std::vector<Round>& rounds)
{
    std::vector<double> complete, shown, rosterEvent, stall, presence, work, handler, roster, answered;
    for (const Round& r : rounds) {
        roster.push_back(r.roster);
        answered.push_back(r.answered);
        complete.push_back(r.complete);
        shown.push_back(r.shown);
        rosterEvent.push_back(r.rosterEvent);
        stall.push_back(r.stall);
        presence.push_back(r.presence);
        work.push_back(r.work);
        handler.push_back(r.handler);
    }
    const double c = median(complete);
    QStringList longestEvents;
    for (const Round& r : rounds)
        longestEvents << QString("%1 ms: event %2 (roster's %3 ms)")
                             .arg(r.stall, 0, 'f', 1)
                             .arg(r.stallWhat)
                             .arg(r.rosterEvent, 0, 'f', 1);
    std::printf("  %-9s roster after %8.1f ms, user-info answers all in %8.1f ms after it (server; -1: not "
                "all before the deadline), rows named then %d\n",
                side, median(roster), median(answered), rounds.empty() ? 0 : rounds.back().named);
    if (c < 0)
        std::printf("  %-9s not complete before the deadline; longest stall %.1f ms\n", side, median(stall));
    else
        std::printf("  %-9s complete %8.1f ms  longest stall %7.2f ms  GUI work %8.1f ms  one presence: handled "
                    "%6.3f ms, with repaint %6.3f ms\n",
                    side, c, median(stall), median(work), median(handler), median(presence));
    std::printf("  %-9s every row in the view %8.1f ms after the roster; the roster's own event %7.2f ms\n", side,
                median(shown), median(rosterEvent));
    std::printf("  %-9s longest events: %s\n", side, qPrintable(longestEvents.join("; ")));
    // The spread behind the medians, round by round.
    QStringList spread;
    for (const Round& r : rounds)
        spread << QString("complete %1 ms, in the view %2 ms, stall %3 ms, presence handled %4 ms")
                      .arg(r.complete, 0, 'f', 1)
                      .arg(r.shown, 0, 'f', 1)
                      .arg(r.stall, 0, 'f', 1)
                      .arg(r.handler, 0, 'f', 3);
    std::printf("  %-9s rounds: %s\n", side, qPrintable(spread.join("; ")));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApp app(argc, argv);
    std::vector<int> counts;
    int rounds = 3, onlineWanted = 20, deadline = 300000;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (arg == "--online" && i + 1 < argc)
            onlineWanted = std::max(1, atoi(argv[++i]));
        else if (arg == "--deadline" && i + 1 < argc)
            deadline = std::max(1000, atoi(argv[++i]));
        else if (atoi(arg) > 0)
            counts.push_back(atoi(arg));
    }
    if (counts.empty())
        counts = {100, 1000, 5000};
    std::printf("friend list sign-in through Prosody: %d rounds per side, sides alternating, medians\n", rounds);
    for (const int friends : counts) {
        MessengerWorld world;
        world.addMember(kMe, "Bench Member");
        for (int i = 0; i < friends; ++i) {
            world.addMember(kFirstFriend + i, QString("Friend %1").arg(i, 5, 10, QChar('0')));
            world.addFriendship(kMe, kFirstFriend + i);
        }
        if (!world.start()) {
            std::fprintf(stderr, "cannot start the servers: %s\n", qPrintable(world.errorString()));
            return 1;
        }
        // Our client finds the server through the environment file, as in the tests.
        const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())}};
        world.env().setEnv("HVZU_ENV_FILE",
                           world.env().writeFile("env.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson()).toLocal8Bit());
        OnlineFriends online(world, std::min(friends, onlineWanted));
        std::vector<Round> ours, standard;
        for (int r = 0; r < rounds; ++r) {
            ours.push_back(signIn<OurList>(world, online, friends, deadline));
            standard.push_back(signIn<StandardList>(world, online, friends, deadline));
        }
        std::printf("%d friends (%d of them signed in):\n", friends, online.count());
        report("ours", ours);
        report("Qt proxy", standard);
        std::fflush(stdout);
    }
    return 0;
}
