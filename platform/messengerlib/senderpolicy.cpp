#include "senderpolicy.h"

namespace HV {
namespace Messenger {

bool SenderPolicy::isService(const QString& fromBare, const QString& domain, const QString& serviceJid)
{
    if (fromBare.isEmpty())
        return false;
    return fromBare.compare(domain, Qt::CaseInsensitive) == 0
           || (!serviceJid.isEmpty() && fromBare.compare(serviceJid, Qt::CaseInsensitive) == 0);
}

bool SenderPolicy::isConferenceRoom(const QString& roomBare, const QStringList& conferenceServices)
{
    if (!isRoomAddress(roomBare))
        return false;
    const QString service = roomBare.mid(roomBare.indexOf('@') + 1);
    for (const QString& known : conferenceServices) {
        if (service.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool SenderPolicy::isRoomBot(const QString& fromFull, const QString& roomBare, const QString& occupantRealBare,
                             const QString& botJid)
{
    if (fromFull.compare(roomBare, Qt::CaseInsensitive) == 0)
        return true;
    return !botJid.isEmpty() && !occupantRealBare.isEmpty()
           && occupantRealBare.compare(botJid, Qt::CaseInsensitive) == 0;
}

bool SenderPolicy::isOwnAccount(const QString& fromBare, const QString& ownBare)
{
    return !ownBare.isEmpty() && fromBare.compare(ownBare, Qt::CaseInsensitive) == 0;
}

bool SenderPolicy::isRoomAddress(const QString& room)
{
    const int at = room.indexOf('@');
    return at > 0 && at < room.size() - 1 && room.indexOf('@', at + 1) < 0 && !room.contains('/');
}

QStringList SenderPolicy::conferenceServices(const QStringList& discoItems)
{
    QStringList services;
    for (const QString& item : discoItems) {
        if (item.contains(QLatin1String("conference.")))
            services.append(item);
    }
    return services;
}

} // namespace Messenger
} // namespace HV
