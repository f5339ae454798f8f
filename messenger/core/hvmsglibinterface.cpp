#include "hvmsglibinterface.h"

#include "customevent.h"
#include "helpers.h"
#include "messengercontext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace HV {
namespace MessengerUI {

namespace {

constexpr unsigned short kServerPort = 5223;
const char kResource[] = "windows_HV";

} // namespace

HVMsgLibInterface::HVMsgLibInterface(MessengerHub* mediator, QObject* parent) : QObject(parent), m_mediator(mediator)
{
    getMessengerContext()->bridge = this;
    Initialize();
}

HVMsgLibInterface::~HVMsgLibInterface()
{
    m_client->Finalize();
    m_client.reset();
    if (getMessengerContext()->bridge == this)
        getMessengerContext()->bridge = nullptr;
}

void HVMsgLibInterface::Initialize()
{
    m_client = std::make_unique<HV::Messenger::MessengerClient>();
    m_client->Initialize(this, this);
}

void HVMsgLibInterface::Finalize() { m_client->Finalize(); }

void HVMsgLibInterface::Connect(const std::string& host, const std::string& jid, const std::string& accessToken)
{
    m_client->Disconnect();
    m_client->Connect(host, jid, accessToken, kResource, kServerPort);
}

void HVMsgLibInterface::SetPassword(std::string accessToken)
{
    // The length tells a renewal happened; the token itself never reaches a log.
    qDebug() << "update password !! : " << accessToken.size();
    m_client->SetPassword(accessToken);
}

void HVMsgLibInterface::DisConnect() { m_client->Disconnect(); }

void HVMsgLibInterface::RequestChangeMyPresence(HV::Messenger::PresenceStateType presence)
{
    m_client->RequestChangeMyPresence(presence);
}
void HVMsgLibInterface::RequestUserInfo(std::string& id) { m_client->RequestUserInfo(id); }
void HVMsgLibInterface::RequestAddFriend(std::string id, std::wstring& greeting) { m_client->RequestAddFriend(id, greeting); }
void HVMsgLibInterface::RequestRemoveFriend(std::string id) { m_client->RequestRemoveFriend(id); }
void HVMsgLibInterface::ResponseAddFriend(bool accepted, std::string id) { m_client->ResponseAddFriend(accepted, id); }
bool HVMsgLibInterface::RequestUpdateFriendGroup(const std::string& id, const std::list<std::wstring>& groups)
{
    return m_client->RequestUpdateFriendGroup(id, groups);
}
void HVMsgLibInterface::RequestGetFriendCategoryList() { m_client->RequestGetFriendCategoryList(); }
void HVMsgLibInterface::RequestSetFriendCategoryList(const HV::Messenger::FriendGroupInfo& info)
{
    m_client->RequestSetFriendCategoryList(info);
}
void HVMsgLibInterface::RequestAddBlockingUser(const std::string& id) { m_client->RequestAddBlockingUser(id); }
void HVMsgLibInterface::RequestRestoreBlockingUser(const std::string& id) { m_client->RequestRestoreBlockingUser(id); }
void HVMsgLibInterface::RequestRestoreAllBlockingUser() { m_client->RequestRestoreAllBlockingUser(); }
void HVMsgLibInterface::RequestBlockingList() { m_client->RequestBlockingList(); }
void HVMsgLibInterface::RequestBlockingListDetail() { m_client->RequestBlockingListDetail(); }
void HVMsgLibInterface::RequestLastActivity(const std::string& id) { m_client->RequestLastActivity(id); }
void HVMsgLibInterface::RequestSearchUser(const std::string& key, const std::string& page,
                                          HV::Messenger::SearchKeyTypes type)
{
    m_client->RequestSearchUser(key, page, type);
}
void HVMsgLibInterface::RequestGetGameFriendRecommend(const std::string& id, const std::string& gameNo)
{
    m_client->RequestGetGameFriendRecommend(id, gameNo);
}
void HVMsgLibInterface::RequestGetShortMsgList(const std::string& id) { m_client->RequestGetShortMsgList(id); }
void HVMsgLibInterface::RequestSetSortMsgList(const std::string& id, std::list<HV::Messenger::ShortMsgInfo>& list)
{
    m_client->RequestSetSortMsgList(id, list);
}
void HVMsgLibInterface::RequestGetVoiceServerInfo() { m_client->RequestGetVoiceServerInfo(); }

int HVMsgLibInterface::StartChat(const std::string& id, HV::Messenger::ChatSessionType type)
{
    return m_client->StartChat(id, type);
}
void HVMsgLibInterface::EndChat(int room) { m_client->EndChat(room); }
void HVMsgLibInterface::SendMsg(int room, const std::wstring& text) { m_client->SendMsg(room, text); }
void HVMsgLibInterface::ChangeChatState(int& room, HV::Messenger::ChatStateTypes state)
{
    m_client->ChangeChatState(room, state);
}
void HVMsgLibInterface::SetVoiceInfo(int room, const std::string& host, const unsigned short& port)
{
    m_client->SetVoiceInfo(room, host, port);
}
void HVMsgLibInterface::InviteUser(int room, const std::string& id, const std::string& reason)
{
    m_client->InviteUser(room, id, reason);
}
void HVMsgLibInterface::UpdateSubject(int room, const std::wstring& subject) { m_client->UpdateSubject(room, subject); }
bool HVMsgLibInterface::UpdateUserAffiliation(int room, const std::wstring& nickName,
                                              HV::Messenger::RoomAffiliations affiliation)
{
    return m_client->UpdateUserAffiliation(room, nickName, affiliation);
}
void HVMsgLibInterface::PostSysMsgForInvite(int room, std::wstring& text) { m_client->PostSysMsgForInvite(room, text); }
void HVMsgLibInterface::PostSysMsgForScreenShot(int room, std::string fromId, std::string time,
                                                std::vector<std::wstring>& urls, std::wstring text, int flag)
{
    m_client->PostSysMsgForScreenShot(room, fromId, time, urls, text, flag);
}
void HVMsgLibInterface::PostSysMsgForVoiceInvite(int room, std::list<std::string> ids, std::string host, int port,
                                                 int channel, const std::string& fromId, std::wstring& text)
{
    m_client->PostSysMsgForVoiceInvite(room, ids, host, port, channel, fromId, text);
}
void HVMsgLibInterface::PosSysMsgForDeleteVoiceInvite(int room, const std::string& voiceRoomId,
                                                      const std::string& fromId)
{
    m_client->PosSysMsgForDeleteVoiceInvite(room, voiceRoomId, fromId);
}
void HVMsgLibInterface::PostSysMsgVoiceChatChangeParent(const std::string& roomId, const std::string& parentRoomId)
{
    m_client->PostSysMsgVoiceChatChangeParent(roomId, parentRoomId);
}
void HVMsgLibInterface::PostSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                      unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    m_client->PostSysMsgP2P(fromId, fromIdLength, toId, toIdLength, msg, msgLength);
}

HV::Messenger::LoginInfo* HVMsgLibInterface::GetLoginInfo() const { return m_client->GetLoginInfo(); }
HV::Messenger::FriendMap* HVMsgLibInterface::GetFriendData() const { return m_client->GetFriendData(); }
std::list<std::string>* HVMsgLibInterface::GetDiscoItems() const { return m_client->GetDiscoItems(); }
HV::Messenger::FriendMap HVMsgLibInterface::GetFriends() { return m_client->GetFriends(); }
HV::Messenger::FriendMap HVMsgLibInterface::GetNotFriends() { return m_client->GetNotFriends(); }
HV::Messenger::ChatRoomInfo HVMsgLibInterface::GetChatRoomInfo(int& room) { return m_client->GetChatRoomInfo(room); }
void HVMsgLibInterface::GetIDParse(const std::string& fullId, std::string& id, std::string& server)
{
    m_client->GetIDParse(fullId, id, server);
}

std::string HVMsgLibInterface::GetMakeMultiRoomName()
{
    const HV::Messenger::LoginInfo* login = GetLoginInfo();
    const QString ownId = jidToId(QString::fromStdString(login ? login->jid : std::string()));
    std::string name = "^m_" + ownId.toStdString() + "_" + createUuidString().toStdString() + "@";
    const std::list<std::string>* services = GetDiscoItems();
    if (!services)
        return std::string();
    for (const std::string& service : *services) {
        if (service.find("conference.") != std::string::npos) {
            name += service;
            break;
        }
    }
    return name;
}

bool HVMsgLibInterface::TransperThread(std::function<void()> function, const char* name)
{
    Q_UNUSED(name)
    if (thread() == QThread::currentThread())
        return false;
    QCoreApplication::postEvent(this, new CustomEvent(std::move(function), CustomEvent::kType), Qt::NormalEventPriority);
    return true;
}

void HVMsgLibInterface::customEvent(QEvent* event)
{
    if (event->type() == CustomEvent::kType)
        static_cast<CustomEvent*>(event)->run();
}

void HVMsgLibInterface::OnConnect()
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)()>(&HVMsgLibInterface::OnConnect), this),
                       "HV::MessengerUI::HVMsgLibInterface::OnConnect"))
        return;
    emit signal_OnConnect();
}

void HVMsgLibInterface::OnDisconnect()
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)()>(&HVMsgLibInterface::OnDisconnect), this),
                       "HV::MessengerUI::HVMsgLibInterface::OnDisconnect"))
        return;
    emit signal_OnDisConnect();
}

void HVMsgLibInterface::OnDisconnectResult(const std::string& result)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnDisconnectResult), this, result),
                       "HV::MessengerUI::HVMsgLibInterface::OnDisconnectResult"))
        return;
    emit signal_OnDisconnectResult(result);
}

void HVMsgLibInterface::OnFriendAdded(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnFriendAdded), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendAdded"))
        return;
    emit signal_OnFriendAdded(id);
}

void HVMsgLibInterface::OnFriendRemoved(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnFriendRemoved), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendRemoved"))
        return;
    emit signal_OnFriendRemoved(id);
}

void HVMsgLibInterface::OnFriendUpdated(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnFriendUpdated), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendUpdated"))
        return;
    emit signal_OnFriendUpdated(id);
}

void HVMsgLibInterface::OnFriendUnsubscribed(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnFriendUnsubscribed), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendUnsubscribed"))
        return;
    emit signal_OnFriendUnsubscribed(id);
}

void HVMsgLibInterface::OnFriendList(HV::Messenger::FriendMap friendData)
{
    // The roster's thousands of records are moved on, never copied: on this object's thread
    // they go straight to the signal, from elsewhere into the event that brings them here.
    if (thread() != QThread::currentThread()) {
        TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(HV::Messenger::FriendMap)>(&HVMsgLibInterface::OnFriendList), this, std::move(friendData)),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendList");
        return;
    }
    emit signal_OnFriendList(std::move(friendData));
}

void HVMsgLibInterface::OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, HV::Messenger::PresenceStateType)>(&HVMsgLibInterface::OnFriendPresence), this, id, presenceType),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendPresence"))
        return;
    emit signal_OnFriendPresence(id, presenceType);
}

void HVMsgLibInterface::OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle, const std::string& gameCode, const std::string& gameStatus)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::string&, const std::string&, const std::string&)>(&HVMsgLibInterface::OnFriendPresenceOfGame), this, id, gameTitle, gameCode, gameStatus),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendPresenceOfGame"))
        return;
    emit signal_OnFriendPresenceOfGame(id, gameTitle, gameCode, gameStatus);
}

void HVMsgLibInterface::OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, HV::Messenger::PresenceStateType)>(&HVMsgLibInterface::OnMyPresence), this, id, presenceType),
                       "HV::MessengerUI::HVMsgLibInterface::OnMyPresence"))
        return;
    emit signal_OnMyPresence(id, presenceType);
}

void HVMsgLibInterface::OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::wstring&, const std::string&)>(&HVMsgLibInterface::OnFriendAddRequest), this, id, nickName, createTime),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendAddRequest"))
        return;
    emit signal_OnFriendAddRequest(id, nickName, createTime);
}

void HVMsgLibInterface::OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, const std::string&, const std::string&)>(&HVMsgLibInterface::OnFriendAddRequestResult), this, success, id, result),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendAddRequestResult"))
        return;
    emit signal_OnFriendAddRequestResult(success, id, result);
}

void HVMsgLibInterface::OnFriendAddResponse(bool success)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool)>(&HVMsgLibInterface::OnFriendAddResponse), this, success),
                       "HV::MessengerUI::HVMsgLibInterface::OnFriendAddResponse"))
        return;
    emit signal_OnFriendAddResponse(success);
}

void HVMsgLibInterface::OnFirnedDeleteRequestResult(bool success, const std::string& id, const std::string& result)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, const std::string&, const std::string&)>(&HVMsgLibInterface::OnFirnedDeleteRequestResult), this, success, id, result),
                       "HV::MessengerUI::HVMsgLibInterface::OnFirnedDeleteRequestResult"))
        return;
    emit signal_OnFriendRemoveRequestResult(success, id, result);
}

void HVMsgLibInterface::OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::wstring&, const std::string&)>(&HVMsgLibInterface::OnUserInfo), this, id, nickName, profileImageUrl),
                       "HV::MessengerUI::HVMsgLibInterface::OnUserInfo"))
        return;
    emit signal_OnUserInfo(id, nickName, profileImageUrl);
}

void HVMsgLibInterface::OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(std::list<HV::Messenger::BlockingUserInfo>&)>(&HVMsgLibInterface::OnBlockingUserListDetail), this, blockingUser),
                       "HV::MessengerUI::HVMsgLibInterface::OnBlockingUserListDetail"))
        return;
    emit signal_OnBlockingUserListDetail(blockingUser);
}

void HVMsgLibInterface::OnAddBlockingUser(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnAddBlockingUser), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnAddBlockingUser"))
        return;
    emit signal_OnAddBlockingUser(id);
}

void HVMsgLibInterface::OnRemoveBlockingUser(const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnRemoveBlockingUser), this, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnRemoveBlockingUser"))
        return;
    emit signal_OnRemoveBlockingUser(id);
}

void HVMsgLibInterface::OnRemoveAllBlockingUser()
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)()>(&HVMsgLibInterface::OnRemoveAllBlockingUser), this),
                       "HV::MessengerUI::HVMsgLibInterface::OnRemoveAllBlockingUser"))
        return;
    emit signal_OnRemoveAllBlockingUser();
}

void HVMsgLibInterface::OnLastActivity(const std::string& id, long& second)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, long&)>(&HVMsgLibInterface::OnLastActivity), this, id, second),
                       "HV::MessengerUI::HVMsgLibInterface::OnLastActivity"))
        return;
    emit signal_OnLastActivity(id, second);
}

void HVMsgLibInterface::OnDiscoItems(const std::list<std::string>& items)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::list<std::string>&)>(&HVMsgLibInterface::OnDiscoItems), this, items),
                       "HV::MessengerUI::HVMsgLibInterface::OnDiscoItems"))
        return;
    emit signal_OnDiscoItems(items);
}

void HVMsgLibInterface::OnSearchResult(HV::Messenger::ErrorType error, const std::string& searchKey, const HV::Messenger::SearchKeyTypes& type, const std::string& requestPage, std::list<HV::Messenger::SearchInfoResult>& searchResult)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(HV::Messenger::ErrorType, const std::string&, const HV::Messenger::SearchKeyTypes&, const std::string&, std::list<HV::Messenger::SearchInfoResult>&)>(&HVMsgLibInterface::OnSearchResult), this, error, searchKey, type, requestPage, searchResult),
                       "HV::MessengerUI::HVMsgLibInterface::OnSearchResult"))
        return;
    emit signal_OnSearchResult(error, searchKey, type, requestPage, searchResult);
}

void HVMsgLibInterface::OnGetFirendCategoryList(bool success, HV::Messenger::FriendGroupInfoList& groupInfo)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, HV::Messenger::FriendGroupInfoList&)>(&HVMsgLibInterface::OnGetFirendCategoryList), this, success, groupInfo),
                       "HV::MessengerUI::HVMsgLibInterface::OnGetFirendCategoryList"))
        return;
    emit signal_OnGetFirendCategoryList(success, groupInfo);
}

void HVMsgLibInterface::OnSetFriendCategoryList(bool success, const std::string& id)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, const std::string&)>(&HVMsgLibInterface::OnSetFriendCategoryList), this, success, id),
                       "HV::MessengerUI::HVMsgLibInterface::OnSetFriendCategoryList"))
        return;
    emit signal_OnSetFriendCategoryList(success, id);
}

void HVMsgLibInterface::OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& shortMsgInfo)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, HV::Messenger::ShortMsgInfoList&)>(&HVMsgLibInterface::OnGetShortMsgList), this, success, shortMsgInfo),
                       "HV::MessengerUI::HVMsgLibInterface::OnGetShortMsgList"))
        return;
    emit signal_OnGetShortMsgList(success, shortMsgInfo);
}

void HVMsgLibInterface::OnSetShortMsgList(bool success)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool)>(&HVMsgLibInterface::OnSetShortMsgList), this, success),
                       "HV::MessengerUI::HVMsgLibInterface::OnSetShortMsgList"))
        return;
    emit signal_OnSetShortMsgList(success);
}

void HVMsgLibInterface::OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, HV::Messenger::GameFriendInfo&)>(&HVMsgLibInterface::OnGetGameFriendRecommend), this, success, gameFriendInfo),
                       "HV::MessengerUI::HVMsgLibInterface::OnGetGameFriendRecommend"))
        return;
    emit signal_OnGetGameFriendRecommend(success, gameFriendInfo);
}

void HVMsgLibInterface::OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(bool, const std::string&, const std::string&)>(&HVMsgLibInterface::OnGetVoiceServerInfo), this, success, domain, port),
                       "HV::MessengerUI::HVMsgLibInterface::OnGetVoiceServerInfo"))
        return;
    emit singal_OnGetVoiceServerInfo(success, domain, port);
}

void HVMsgLibInterface::OnReceiveMessage(int index, const std::string& id, const std::wstring& message)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::wstring&)>(&HVMsgLibInterface::OnReceiveMessage), this, index, id, message),
                       "HV::MessengerUI::HVMsgLibInterface::OnReceiveMessage"))
        return;
    emit signal_OnReceiveMessage(index, id, message);
}

void HVMsgLibInterface::OnChatState(int index, const std::string& id, HV::Messenger::ChatStateTypes chatStateType)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, HV::Messenger::ChatStateTypes)>(&HVMsgLibInterface::OnChatState), this, index, id, chatStateType),
                       "HV::MessengerUI::HVMsgLibInterface::OnChatState"))
        return;
    emit signal_OnChatState(index, id, chatStateType);
}

void HVMsgLibInterface::OnRoomCreation(int index)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int)>(&HVMsgLibInterface::OnRoomCreation), this, index),
                       "HV::MessengerUI::HVMsgLibInterface::OnRoomCreation"))
        return;
    emit signal_OnRoomCreation(index);
}

void HVMsgLibInterface::OnRoomJoined(int index)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int)>(&HVMsgLibInterface::OnRoomJoined), this, index),
                       "HV::MessengerUI::HVMsgLibInterface::OnRoomJoined"))
        return;
    emit signal_OnRoomJoined(index);
}

void HVMsgLibInterface::OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID, const std::string& messageOfInvitation, const std::string& password)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::string&, const std::string&, const std::string&)>(&HVMsgLibInterface::OnInvitationFromMultiChat), this, roomID, invitanteID, messageOfInvitation, password),
                       "HV::MessengerUI::HVMsgLibInterface::OnInvitationFromMultiChat"))
        return;
    emit signal_OnInvitationFromMultiChat(roomID, invitanteID, messageOfInvitation, password);
}

void HVMsgLibInterface::OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName, HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations affiliations)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::wstring&, HV::Messenger::JoinState&, HV::Messenger::RoomAffiliations)>(&HVMsgLibInterface::OnUpdateJoinState), this, index, id, nickName, state, affiliations),
                       "HV::MessengerUI::HVMsgLibInterface::OnUpdateJoinState"))
        return;
    emit signal_OnUpdateJoinState(index, id, nickName, state, affiliations);
}

void HVMsgLibInterface::OnUpdateSubject(int index, const std::wstring& subject)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&)>(&HVMsgLibInterface::OnUpdateSubject), this, index, subject),
                       "HV::MessengerUI::HVMsgLibInterface::OnUpdateSubject"))
        return;
    emit signal_OnUpdateSubject(index, subject);
}

void HVMsgLibInterface::OnReceiveMessage(int index, const std::string& id, const std::wstring& nickName, const std::wstring& message)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::wstring&, const std::wstring&)>(&HVMsgLibInterface::OnReceiveMessage), this, index, id, nickName, message),
                       "HV::MessengerUI::HVMsgLibInterface::OnReceiveMessage"))
        return;
    emit signal_OnReceiveMessage(index, id, nickName, message);
}

void HVMsgLibInterface::OnSysMsgInviteUser(int index, std::wstring& msg)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, std::wstring&)>(&HVMsgLibInterface::OnSysMsgInviteUser), this, index, msg),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgInviteUser"))
        return;
    emit signal_OnSysMsgInviteUser(index, msg);
}

void HVMsgLibInterface::OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount, const std::string& time, const std::vector<std::wstring>& imgUrl)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::string&, const std::string&, const std::vector<std::wstring>&)>(&HVMsgLibInterface::OnSysMsgScreenShot), this, index, fromId, imgCount, time, imgUrl),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgScreenShot"))
        return;
    emit signal_OnSysMsgScreenShot(index, fromId, imgCount, time, imgUrl);
}

void HVMsgLibInterface::OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& voiceServerIp, const std::string& voiceServerPort, const std::string& voiceRoomId, const std::wstring& message, const std::string& fromJid)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::string&, const std::string&, const std::string&, const std::wstring&, const std::string&)>(&HVMsgLibInterface::OnSysMsgForVoiceInvite), this, index, roomID, voiceServerIp, voiceServerPort, voiceRoomId, message, fromJid),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgForVoiceInvite"))
        return;
    emit signal_OnSysMsgForVoiceInvite(index, roomID, voiceServerIp, voiceServerPort, voiceRoomId, message, fromJid);
}

void HVMsgLibInterface::OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::string&)>(&HVMsgLibInterface::OnSysMsgForvoiceInviteCancel), this, index, roomID, fromID),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgForvoiceInviteCancel"))
        return;
    emit signal_OnSysMsgForvoiceInviteCancel(index, roomID, fromID);
}

void HVMsgLibInterface::OnSysMsgForVoiceChangeParent(int index, const std::string& parentRoomID)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&)>(&HVMsgLibInterface::OnSysMsgForVoiceChangeParent), this, index, parentRoomID),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgForVoiceChangeParent"))
        return;
    emit signal_OnSysMsgForVoiceChangeParent(index, parentRoomID);
}

void HVMsgLibInterface::OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::wstring&)>(&HVMsgLibInterface::OnSysMsgChangeNickName), this, id, newNickName),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgChangeNickName"))
        return;
    emit signal_OnSysMsgChangeNickName(id, newNickName);
}

void HVMsgLibInterface::OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::string&)>(&HVMsgLibInterface::OnSysMsgChangeProfileImage), this, id, newProfileUrl),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgChangeProfileImage"))
        return;
    emit signal_OnSysMsgChangeProfileImage(id, newProfileUrl);
}

void HVMsgLibInterface::OnSysMsgPushNotice(const std::string& notice)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&)>(&HVMsgLibInterface::OnSysMsgPushNotice), this, notice),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgPushNotice"))
        return;
    emit signal_OnSysMsgPushNotice(notice);
}

void HVMsgLibInterface::OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle, const std::string& gameCode, const std::string& status)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(const std::string&, const std::wstring&, const std::string&, const std::string&)>(&HVMsgLibInterface::OnSysMsgChangeGamePresence), this, id, gameTitle, gameCode, status),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgChangeGamePresence"))
        return;
    emit signal_OnSysMsgChangeGamePresence(id, gameTitle, gameCode, status);
}

void HVMsgLibInterface::OnSysMsgAdminMessage(int index, const std::wstring& message)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&)>(&HVMsgLibInterface::OnSysMsgAdminMessage), this, index, message),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgAdminMessage"))
        return;
    emit signal_OnSysMsgAdminMessage(index, message);
}

void HVMsgLibInterface::OnSysMsgBothHelp(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&, const std::string&, const std::list<std::wstring>&)>(&HVMsgLibInterface::OnSysMsgBothHelp), this, index, msg, url, number),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBothHelp"))
        return;
    emit signal_OnSysMsgBothHelp(index, msg, url, number);
}

void HVMsgLibInterface::OnSysMsgBothHelpGift(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&, const std::string&, const std::list<std::wstring>&)>(&HVMsgLibInterface::OnSysMsgBothHelpGift), this, index, msg, url, number),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBothHelpGift"))
        return;
    emit signal_OnSysMsgBothHelpGift(index, msg, url, number);
}

void HVMsgLibInterface::OnSysMsgBothHelpCharge(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&, const std::string&, const std::list<std::wstring>&)>(&HVMsgLibInterface::OnSysMsgBothHelpCharge), this, index, msg, url, number),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBothHelpCharge"))
        return;
    emit signal_OnSysMsgBothHelpCharge(index, msg, url, number);
}

void HVMsgLibInterface::OnSysMsgBothHelpDice(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&, const std::string&, const std::list<std::wstring>&)>(&HVMsgLibInterface::OnSysMsgBothHelpDice), this, index, msg, url, number),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBothHelpDice"))
        return;
    emit signal_OnSysMsgBothHelpDice(index, msg, url, number);
}

void HVMsgLibInterface::OnSysMsgBotCountDown(int index, const std::string& countDown)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&)>(&HVMsgLibInterface::OnSysMsgBotCountDown), this, index, countDown),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBotCountDown"))
        return;
    emit signal_OnSysMsgBotCountDown(index, countDown);
}

void HVMsgLibInterface::OnSysMsgBotDiceStart(int index, const std::wstring& starterNickName, const std::string& limiteTime, const std::wstring& msg)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::wstring&, const std::string&, const std::wstring&)>(&HVMsgLibInterface::OnSysMsgBotDiceStart), this, index, starterNickName, limiteTime, msg),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBotDiceStart"))
        return;
    emit signal_OnSysMsgBotDiceStart(index, starterNickName, limiteTime, msg);
}

void HVMsgLibInterface::OnSysMsgBotDicePlay(int index, const std::string& playerId, const std::list<std::string>& dice, const std::string& sum)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::string&, const std::list<std::string>&, const std::string&)>(&HVMsgLibInterface::OnSysMsgBotDicePlay), this, index, playerId, dice, sum),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBotDicePlay"))
        return;
    emit signal_OnSysMsgBotDicePlay(index, playerId, dice, sum);
}

void HVMsgLibInterface::OnSysMsgBotDiceResult(int index, const std::list<HV::Messenger::DiceResultElement>& resultElement, const std::wstring& msg)
{
    if (TransperThread(std::bind(static_cast<void (HVMsgLibInterface::*)(int, const std::list<HV::Messenger::DiceResultElement>&, const std::wstring&)>(&HVMsgLibInterface::OnSysMsgBotDiceResult), this, index, resultElement, msg),
                       "HV::MessengerUI::HVMsgLibInterface::OnSysMsgBotDiceResult"))
        return;
    emit signal_OnSysMsgBotDiceResult(index, resultElement, msg);
}

void HVMsgLibInterface::OnLog(const std::string& logData)
{
    // The library's log lines stay with the library; signal_OnLog is never emitted.
    Q_UNUSED(logData)
}

void HVMsgLibInterface::OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    // Emitted at once on the calling thread; the texts are valid only during the emission.
    emit signal_OnSysMsgP2P(fromId, fromIdLength, toId, toIdLength, msg, msgLength);
}
} // namespace MessengerUI
} // namespace HV
