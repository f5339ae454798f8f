#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QString>

#include <string>

// One party of a chat: the member's jid, display name and profile picture text.
struct ChatMemberInfo
{
    QString jid;
    QString nickName;
    std::string profileImage;

    static ChatMemberInfo fromFriend(const HV::Messenger::FriendInfo& f)
    {
        return {QString::fromStdString(f.id), QString::fromStdWString(f.nickName), f.profileImageUrl};
    }
};
