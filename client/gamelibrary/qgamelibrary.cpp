#include "qgamelibrary.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QGameLibrary", text);
}

} // namespace

QString QGameLibrary::getElapsedTimeText(const QDateTime& time, int offsetSecs)
{
    return getElapsedTimeText(time, offsetSecs, QDateTime::currentDateTime());
}

QString QGameLibrary::getElapsedTimeText(const QDateTime& time, int offsetSecs, const QDateTime& now)
{
    const qint64 secs = time.secsTo(now);
    if (secs > kLastRelativeSecs) {
        const QDateTime shifted = time.addSecs(offsetSecs);
        return tr("%1year %2month %3day")
            .arg(shifted.toString(QStringLiteral("yyyy")), shifted.toString(QStringLiteral("MM")),
                 shifted.toString(QStringLiteral("dd")));
    }
    if (secs >= 86400)
        return tr("%1 days ago").arg(secs / 86400);
    if (secs >= 3600)
        return tr("%1 hours ago").arg(secs / 3600);
    if (secs >= 60)
        return tr("%1 minutes ago").arg(secs / 60);
    return tr("just now");
}
