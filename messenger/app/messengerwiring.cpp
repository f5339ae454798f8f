#include "messengerwiring.h"

#include "messenger/chat/chatmanager.h"
#include "messenger/chat/friendpicker.h"
#include "messenger/friends/invitechatpicker.h"
#include "messenger/widgets/friendtree.h"

namespace HV {
namespace MessengerUI {

void MessengerWiring::install()
{
    static InviteChatPicker picker;
    FriendPicker::install(&picker);
    FriendTree::setChattingCheck([](const std::string& userId) {
        const ChatManager* chats = ChatManager::Instance();
        return chats && chats->IsChattingWith(userId);
    });
}

} // namespace MessengerUI
} // namespace HV
