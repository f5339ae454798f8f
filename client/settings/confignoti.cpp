#include "confignoti.h"

namespace conf {

namespace {

struct Flag
{
    const char* key;
    bool ConfigNoti::*field;
};

const Flag kFlags[] = {
    {"notiSound", &ConfigNoti::notiSound},
    {"notiFollow", &ConfigNoti::notiFollow},
    {"notiComment", &ConfigNoti::notiComment},
    {"notiLike", &ConfigNoti::notiLike},
    {"notiSharePost", &ConfigNoti::notiSharePost},
    {"notiPostTag", &ConfigNoti::notiPostTag},
    {"notiReplyTag", &ConfigNoti::notiReplyTag},
    {"notiFriendRequest", &ConfigNoti::notiFriendRequest},
    {"notiFriendRequestIsAccepted", &ConfigNoti::notiFriendRequestIsAccepted},
    {"notiUnreadMessage", &ConfigNoti::notiUnreadMessage},
    {"notiGiftCash", &ConfigNoti::notiGiftCash},
    {"notiGiftItem", &ConfigNoti::notiGiftItem},
    {"notiCouponDue", &ConfigNoti::notiCouponDue},
    {"notiFriendFollow", &ConfigNoti::notiFriendFollow},
    {"dontDisturbFullScreen", &ConfigNoti::dontDisturbFullScreen},
};

} // namespace

void ConfigNoti::read(const QJsonObject& o)
{
    for (const Flag& flag : kFlags)
        readBool(o, flag.key, this->*flag.field);
    readInt(o, "friendRequestFlickering", friendRequestFlickering);
}

void ConfigNoti::write(QJsonObject& parent) const
{
    QJsonObject o;
    for (const Flag& flag : kFlags)
        o.insert(QLatin1String(flag.key), this->*flag.field);
    o.insert(QStringLiteral("friendRequestFlickering"), friendRequestFlickering);
    parent.insert(QLatin1String(key()), o);
}

} // namespace conf
