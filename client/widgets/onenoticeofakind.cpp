#include "onenoticeofakind.h"

#include <QSet>

namespace {

QSet<QString>& kindsUp()
{
    static QSet<QString> kinds;
    return kinds;
}

bool claim(const QString& kind)
{
    if (kindsUp().contains(kind))
        return false;
    kindsUp().insert(kind);
    return true;
}

} // namespace

OneNoticeOfAKind::OneNoticeOfAKind(const QString& kind)
    : m_kind(kind)
    , m_first(claim(kind))
{
}

OneNoticeOfAKind::~OneNoticeOfAKind()
{
    if (m_first)
        kindsUp().remove(m_kind);
}
