#pragma once

#include <QFile>
#include <QLatin1Char>
#include <QString>

namespace quarn::test {

// Whether a file of that name is mapped into this process: what a test of a module loaded at
// its first use looks for before and after that use.
inline bool isMapped(const QString& fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(QLatin1Char('/') + fileName);
}

} // namespace quarn::test
