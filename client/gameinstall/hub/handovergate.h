#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// How many hand-overs are honoured (handovergate below).
struct HandOverLimits
{
    int repeatMs = 500;
    int burst = 3;
    int refillMs = 5000;
    // What every source together is allowed of one action.
    int wholeBurst = 6;
    int wholeRefillMs = 2500;
};

// Hand-overs (platform URLs from second starts, games and pushes) come as fast as any local
// program or web page cares to send them. The gate makes a burst one hand-over: a text that
// came in the last repeatMs counts once, and what costs the member or the platform something
// (an opener call, a code trade, a request to the platform) is allowed a few at once and then
// one every refillMs, per source, and all sources together no more than wholeBurst at once and
// one every wholeRefillMs, so that many connections do not add up to many times the allowance;
// what is dropped is logged once per burst. Bounded: it keeps at most kMaxRecent texts.
// GUI thread.
class HandOverGate : public QObject
{
    Q_OBJECT
public:
    enum class Action { OpenPage, TradeCode, RefreshRecord };
    static constexpr int kActions = 3;

    using Limits = HandOverLimits;
    static constexpr int kMaxRecent = 64;

    // now gives milliseconds of a steady clock; empty takes the system's.
    explicit HandOverGate(QObject* parent = nullptr, Limits limits = Limits(), std::function<qint64()> now = {});

    // False when the same text came from the same source a moment ago.
    bool admit(const QString& text, int source);
    // False when the source, or every source together, spent its allowance of the action.
    bool allow(Action action, int source);
    // Hand-overs dropped so far, for the log and the tests.
    int dropped() const { return m_dropped; }

private:
    struct Bucket
    {
        double tokens = 0;
        qint64 filledAt = 0;
        bool logged = false;
    };
    void drop(const char* what, bool& logged);
    void forgetOld(qint64 now);
    Bucket& filled(QHash<int, Bucket>& buckets, int key, int burst, int refillMs, qint64 now);

    const Limits m_limits;
    const std::function<qint64()> m_now;
    QHash<QString, qint64> m_recent;
    QHash<int, Bucket> m_buckets;
    QHash<int, Bucket> m_wholeBuckets;
    bool m_repeatLogged = false;
    int m_dropped = 0;
};
