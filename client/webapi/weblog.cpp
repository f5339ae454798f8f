#include "weblog.h"

#include "client/core/textlog.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

WebLogSink& sink()
{
    static WebLogSink current;
    return current;
}

} // namespace

void setWebLogSink(WebLogSink newSink)
{
    const QMutexLocker lock(&sinkMutex());
    sink() = std::move(newSink);
}

void writeWebLog(const QString& line)
{
    const QMutexLocker lock(&sinkMutex());
    if (sink())
        sink()(line);
    else
        writeTextLog(line);
}

QString withoutQuery(const QString& address)
{
    const int query = address.indexOf(QLatin1Char('?'));
    return query < 0 ? address : address.left(query);
}
