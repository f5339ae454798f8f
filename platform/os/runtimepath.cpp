#include "runtimepath.h"

#include <QStandardPaths>

namespace {

QString confinedName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '_' || c == '-' || c == '.';
        safe += plain ? c : QChar('_');
    }
    if (safe.isEmpty() || safe.startsWith('.'))
        safe.prepend('_');
    return safe;
}

} // namespace

QString runtimePath(const QString& name)
{
    // Qt checks that the runtime folder belongs to the user and is 0700, and makes a private
    // one when the variable is missing.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir + '/' + confinedName(name);
}
