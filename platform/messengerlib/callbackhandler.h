#pragma once

#include "messengertypes.h"

#include <list>
#include <string>

namespace HV {
namespace Messenger {

// What the messenger client reports about the connection, friends, presence and the user's
// stored lists. Every callback comes on the thread that made the MessengerClient (the GUI
// thread), with the client's records already updated; none comes after Finalize has returned.
// A handler overrides what it needs: the defaults do nothing.
class CallBackHandler
{
public:
    virtual ~CallBackHandler() = default;

    virtual void OnConnect() {}
    // The connection ended without being asked to (after OnDisconnectResult when there is a reason).
    virtual void OnDisconnect() {}
    // Why the connection ended: "Replaced by new connection" after a sign-in elsewhere.
    virtual void OnDisconnectResult(const std::string& result) { (void)result; }
    virtual void OnFriendAdded(const std::string& id) { (void)id; }
    virtual void OnFriendRemoved(const std::string& id) { (void)id; }
    virtual void OnFriendUpdated(const std::string& id) { (void)id; }
    virtual void OnFriendUnsubscribed(const std::string& id) { (void)id; }
    virtual void OnFriendList(FriendMap friendData) { (void)friendData; }
    virtual void OnFriendPresence(const std::string& id, PresenceStateType presenceType)
    {
        (void)id;
        (void)presenceType;
    }
    virtual void OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle,
                                        const std::string& gameCode, const std::string& gameStatus)
    {
        (void)id;
        (void)gameTitle;
        (void)gameCode;
        (void)gameStatus;
    }
    virtual void OnMyPresence(const std::string& id, PresenceStateType presenceType)
    {
        (void)id;
        (void)presenceType;
    }
    // createTime: seconds since the epoch, in decimal.
    virtual void OnFriendAddRequest(const std::string& id, const std::wstring& nickName,
                                    const std::string& createTime)
    {
        (void)id;
        (void)nickName;
        (void)createTime;
    }
    virtual void OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result)
    {
        (void)success;
        (void)id;
        (void)result;
    }
    virtual void OnFriendAddResponse(bool success) { (void)success; }
    virtual void OnFirnedDeleteRequestResult(bool success, const std::string& id, const std::string& result)
    {
        (void)success;
        (void)id;
        (void)result;
    }
    virtual void OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl)
    {
        (void)id;
        (void)nickName;
        (void)profileImageUrl;
    }
    virtual void OnBlockingUserList(std::list<std::string> blockingUser) { (void)blockingUser; }
    virtual void OnBlockingUserListDetail(std::list<BlockingUserInfo>& blockingUser) { (void)blockingUser; }
    virtual void OnAddBlockingUser(const std::string& id) { (void)id; }
    virtual void OnRemoveBlockingUser(const std::string& id) { (void)id; }
    virtual void OnRemoveAllBlockingUser() {}
    // second: seconds since the member was last active; -1 when the server has no answer.
    virtual void OnLastActivity(const std::string& id, long& second)
    {
        (void)id;
        (void)second;
    }
    virtual void OnDiscoItems(const std::list<std::string>& items) { (void)items; }
    virtual void OnSearchResult(ErrorType error, const std::string& searchKey, const SearchKeyTypes& type,
                                const std::string& requestPage, std::list<SearchInfoResult>& searchResult)
    {
        (void)error;
        (void)searchKey;
        (void)type;
        (void)requestPage;
        (void)searchResult;
    }
    virtual void OnGetFirendCategoryList(bool success, std::list<FriendGroupInfo>& groupInfo)
    {
        (void)success;
        (void)groupInfo;
    }
    virtual void OnSetFriendCategoryList(bool success, const std::string& id)
    {
        (void)success;
        (void)id;
    }
    virtual void OnGetShortMsgList(bool success, std::list<ShortMsgInfo>& shortMsgInfo)
    {
        (void)success;
        (void)shortMsgInfo;
    }
    virtual void OnSetShortMsgList(bool success) { (void)success; }
    virtual void OnGetGameFriendRecommend(bool success, GameFriendInfo& gameFriendInfo)
    {
        (void)success;
        (void)gameFriendInfo;
    }
    virtual void OnLog(const std::string& logData) { (void)logData; }
    virtual void OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port)
    {
        (void)success;
        (void)domain;
        (void)port;
    }
};

} // namespace Messenger
} // namespace HV
