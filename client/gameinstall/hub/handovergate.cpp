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

bool HandOverGate::allow(Action action, int source)
{
    const qint64 now = m_now();
    const int key = source * 2 + static_cast<int>(action);
    auto found = m_buckets.find(key);
    if (found == m_buckets.end())
        found = m_buckets.insert(key, Bucket{double(m_limits.burst), now, false});
    Bucket& bucket = found.value();
    bucket.tokens = std::min<double>(m_limits.burst,
                                     bucket.tokens + double(now - bucket.filledAt) / std::max(1, m_limits.refillMs));
    bucket.filledAt = now;
    // A source that waited until its allowance is whole again starts a new burst.
    if (bucket.tokens >= m_limits.burst)
        bucket.logged = false;
    if (bucket.tokens < 1) {
        drop(action == Action::OpenPage ? "pages to open" : "sign-in codes to trade", bucket.logged);
        return false;
    }
    bucket.tokens -= 1;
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
