#pragma once

#include "callbackhandler.h"
#include "chattingcallbackhandler.h"
#include "messengertypes.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace HV {
namespace Messenger {

// What the client shows its caller: the records the getters return and the open sessions by
// room number. The session changes it only by posting closures (ClientState::Change) that run
// later from the event loop, followed by the callbacks.
struct ClientState
{
    using Change = std::function<void(ClientState&)>;

    CallBackHandler* handler = nullptr;
    ChattingCallBackHandler* chatting = nullptr;
    LoginInfo login;
    FriendMap friends;
    std::unique_ptr<std::list<std::string>> disco;
    std::map<int, ChatRoomInfo> rooms;
    int nextRoom = 0;
    // False once the client is finalized. A change that makes more than one callback keeps a
    // copy and looks at it after each: a callback may finalize or even destroy the client, and
    // with it this state.
    std::shared_ptr<bool> live = std::make_shared<bool>(true);

    // The number of the open session with id, or -1.
    int roomOf(const std::string& id) const
    {
        for (const auto& [index, room] : rooms) {
            if (room.roomId == id)
                return index;
        }
        return -1;
    }
    // The session with id, opened when there is none.
    int openRoom(const std::string& id, int type)
    {
        const int known = roomOf(id);
        if (known >= 0)
            return known;
        ChatRoomInfo room;
        room.index = nextRoom++;
        room.roomId = id;
        room.roomType = type;
        room.roomName = id;
        rooms[room.index] = room;
        return room.index;
    }
    const ChatRoomInfo* room(int index) const
    {
        const auto it = rooms.find(index);
        return it == rooms.end() ? nullptr : &it->second;
    }
};

} // namespace Messenger
} // namespace HV
