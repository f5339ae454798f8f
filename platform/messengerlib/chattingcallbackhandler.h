#pragma once

#include "messengertypes.h"

#include <list>
#include <string>
#include <vector>

namespace HV {
namespace Messenger {

// What the messenger client reports about chat sessions, rooms and system messages. Same
// thread rule as CallBackHandler: on the thread that made the client, never after Finalize.
// Ids of members are full ids taken from the server-authenticated sender, never from a payload.
class ChattingCallBackHandler
{
public:
    virtual ~ChattingCallBackHandler() = default;

    // A message in a multi-user room: the occupant's member id and room nickname.
    virtual void OnReceiveMessage(int index, const std::string& id, const std::wstring& nickName,
                                  const std::wstring& message)
    {
        (void)index;
        (void)id;
        (void)nickName;
        (void)message;
    }
    // A one-to-one message.
    virtual void OnReceiveMessage(int index, const std::string& id, const std::wstring& message)
    {
        (void)index;
        (void)id;
        (void)message;
    }
    virtual void OnChatState(int index, const std::string& id, ChatStateTypes chatStateType)
    {
        (void)index;
        (void)id;
        (void)chatStateType;
    }
    virtual void OnRoomCreation(int index) { (void)index; }
    virtual void OnRoomJoined(int index) { (void)index; }
    // Only for rooms on the server's conference service; the inviter comes from the room's
    // mediated invitation.
    virtual void OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID,
                                           const std::string& messageOfInvitation, const std::string& password)
    {
        (void)roomID;
        (void)invitanteID;
        (void)messageOfInvitation;
        (void)password;
    }
    virtual void OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName,
                                   JoinState& state, RoomAffiliations affiliations)
    {
        (void)index;
        (void)id;
        (void)nickName;
        (void)state;
        (void)affiliations;
    }
    virtual void OnUpdateSubject(int index, const std::wstring& subject)
    {
        (void)index;
        (void)subject;
    }
    virtual void OnSysMsgInviteUser(int index, std::wstring& msg)
    {
        (void)index;
        (void)msg;
    }
    virtual void OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount,
                                    const std::string& time, const std::vector<std::wstring>& imgUrl)
    {
        (void)index;
        (void)fromId;
        (void)imgCount;
        (void)time;
        (void)imgUrl;
    }
    virtual void OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& voiceServerIp,
                                        const std::string& voiceServerPort, const std::string& voiceRoomId,
                                        const std::wstring& message, const std::string& fromJid)
    {
        (void)index;
        (void)roomID;
        (void)voiceServerIp;
        (void)voiceServerPort;
        (void)voiceRoomId;
        (void)message;
        (void)fromJid;
    }
    virtual void OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID)
    {
        (void)index;
        (void)roomID;
        (void)fromID;
    }
    virtual void OnSysMsgForVoiceChangeParent(int index, const std::string& parentRoomID)
    {
        (void)index;
        (void)parentRoomID;
    }
    virtual void OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName)
    {
        (void)id;
        (void)newNickName;
    }
    virtual void OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl)
    {
        (void)id;
        (void)newProfileUrl;
    }
    // Only from the server itself or the configured service address.
    virtual void OnSysMsgPushNotice(const std::string& notice) { (void)notice; }
    virtual void OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle,
                                            const std::string& gameCode, const std::string& status)
    {
        (void)id;
        (void)gameTitle;
        (void)gameCode;
        (void)status;
    }
    virtual void OnSysMsgAdminMessage(int index, const std::wstring& message)
    {
        (void)index;
        (void)message;
    }
    virtual void OnSysMsgBothHelp(int index, const std::wstring& msg, const std::string& url,
                                  const std::list<std::wstring>& number)
    {
        (void)index;
        (void)msg;
        (void)url;
        (void)number;
    }
    virtual void OnSysMsgBothHelpGift(int index, const std::wstring& msg, const std::string& url,
                                      const std::list<std::wstring>& number)
    {
        (void)index;
        (void)msg;
        (void)url;
        (void)number;
    }
    virtual void OnSysMsgBothHelpCharge(int index, const std::wstring& msg, const std::string& url,
                                        const std::list<std::wstring>& number)
    {
        (void)index;
        (void)msg;
        (void)url;
        (void)number;
    }
    virtual void OnSysMsgBothHelpDice(int index, const std::wstring& msg, const std::string& url,
                                      const std::list<std::wstring>& number)
    {
        (void)index;
        (void)msg;
        (void)url;
        (void)number;
    }
    virtual void OnSysMsgBotCountDown(int index, const std::string& countDown)
    {
        (void)index;
        (void)countDown;
    }
    virtual void OnSysMsgBotDiceStart(int index, const std::wstring& starterNickName, const std::string& limiteTime,
                                      const std::wstring& msg)
    {
        (void)index;
        (void)starterNickName;
        (void)limiteTime;
        (void)msg;
    }
    virtual void OnSysMsgBotDicePlay(int index, const std::string& playerId, const std::list<std::string>& dice,
                                     const std::string& sum)
    {
        (void)index;
        (void)playerId;
        (void)dice;
        (void)sum;
    }
    virtual void OnSysMsgBotDiceResult(int index, const std::list<DiceResultElement>& resultElement,
                                       const std::wstring& msg)
    {
        (void)index;
        (void)resultElement;
        (void)msg;
    }
    // Comes on the GUI thread; the texts are valid only during the call (not zero-terminated).
    virtual void OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                             unsigned short toIdLength, const char* msg, unsigned short msgLength)
    {
        (void)fromId;
        (void)fromIdLength;
        (void)toId;
        (void)toIdLength;
        (void)msg;
        (void)msgLength;
    }
};

} // namespace Messenger
} // namespace HV
