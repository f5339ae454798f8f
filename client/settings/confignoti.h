#pragma once

#include "config.h"

namespace conf {

// "notification" of zuconf.json: which notices the client shows and sounds.
class ConfigNoti final : public Config
{
public:
    void read(const QJsonObject& section) override;
    void write(QJsonObject& parent) const;

    static const char* key() { return "notification"; }

    bool notiSound = false;
    bool notiFollow = true;
    bool notiComment = true;
    bool notiLike = true;
    bool notiSharePost = true;
    bool notiPostTag = true;
    bool notiReplyTag = true;
    bool notiFriendRequest = true;
    bool notiFriendRequestIsAccepted = true;
    bool notiUnreadMessage = true;
    bool notiGiftCash = true;
    bool notiGiftItem = true;
    bool notiCouponDue = true;
    bool notiFriendFollow = true;
    int friendRequestFlickering = 0;
    bool dontDisturbFullScreen = true;
};

} // namespace conf
