#include "handovergate.h"

#include "client/core/textlog.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

qint64 steadyNow()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

HandOverGate::HandOverGate(QObject* parent, Limits limits, std::function<qint64()> now)
    : QObject(parent)
    , m_limits(limits)
    , m_now(now ? std::move(now) : std::function<qint64()>(steadyNow))
{
}

bool HandOverGate::admit(const QString& text, int source)
{
    const qint64 now = m_now();
    forgetOld(now);
    const QString key = QString::number(source) + QLatin1Char(' ') + text;
    const auto seen = m_recent.constFind(key);
    if (seen != m_recent.constEnd() && now - seen.value() < m_limits.repeatMs) {
        drop("the same hand-over again", m_repeatLogged);
        return false;
    }
    if (m_recent.size() >= kMaxRecent)
        m_recent.erase(std::min_element(m_recent.begin(), m_recent.end()));
    m_recent.insert(key, now);
    m_repeatLogged = false;
    return true;
}

HandOverGate::Bucket& HandOverGate::filled(QHash<int, Bucket>& buckets, int key, int burst, int refillMs, qint64 now)
{
    auto found = buckets.find(key);
    if (found == buckets.end())
        found = buckets.insert(key, Bucket{double(burst), now, false});
    Bucket& bucket = found.value();
    bucket.tokens = std::min<double>(burst, bucket.tokens + double(now - bucket.filledAt) / std::max(1, refillMs));
    bucket.filledAt = now;
    // A source that waited until its allowance is whole again starts a new burst.
    if (bucket.tokens >= burst)
        bucket.logged = false;
    return bucket;
}

bool HandOverGate::allow(Action action, int source)
{
    const qint64 now = m_now();
    const int kind = static_cast<int>(action);
    Bucket& own = filled(m_buckets, source * kActions + kind, m_limits.burst, m_limits.refillMs, now);
    Bucket& whole = filled(m_wholeBuckets, kind, m_limits.wholeBurst, m_limits.wholeRefillMs, now);
    if (own.tokens < 1 || whole.tokens < 1) {
        static const char* const what[kActions] = {"pages to open", "sign-in codes to trade",
                                                   "member records to fetch"};
        drop(what[kind], own.tokens < 1 ? own.logged : whole.logged);
        return false;
    }
    own.tokens -= 1;
    whole.tokens -= 1;
    return true;
}

void HandOverGate::drop(const char* what, bool& logged)
{
    ++m_dropped;
    if (logged)
        return;
    logged = true;
    writeTextLog(QStringLiteral("HandOverGate   a burst of hand-overs (%1): the excess is dropped")
                     .arg(QLatin1String(what)));
}

void HandOverGate::forgetOld(qint64 now)
{
    for (auto it = m_recent.begin(); it != m_recent.end();) {
        if (now - it.value() >= m_limits.repeatMs)
            it = m_recent.erase(it);
        else
            ++it;
    }
}
