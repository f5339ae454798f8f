#pragma once

#include <string>

#ifndef TALKWEBAPI_EXPORT
#define TALKWEBAPI_EXPORT __attribute__((visibility("default")))
#endif

// The messenger web API client of Lib_TalkWebApi. The order of the virtual operations, the
// destructor last, is part of the library's interface.
//
// Each operation is one blocking exchange, tried up to four times while the answer reports a
// failure, with the application token of the library's member controller (sign in and take
// the application token there first). On success the answer is the reply text; after the last
// failure it is the last message text any reply carried.
class IZuMsgApi
{
public:
    virtual void GetMyGroupList(const std::string& user, const std::string& server, std::string& answer) = 0;
    virtual void SetGroupOrder(const std::string& user, const std::string& server, const std::string& groupOrder,
                               std::string& answer) = 0;
    virtual void GetGroupOrder(const std::string& user, const std::string& server, std::string& answer) = 0;
    virtual void SetShortMsgList(const std::string& user, const std::string& server, const std::string& shortcutMsg,
                                 std::string& answer) = 0;
    virtual void GetShortMsgList(const std::string& user, const std::string& server, std::string& answer) = 0;
    virtual void GetBlockingListDetail(const std::string& user, const std::string& server, std::string& answer) = 0;
    // 0 on success; -1 and "access token invalid" without an application token.
    virtual int AnswerFriendRequest(bool allow, const std::string& user, const std::string& server,
                                    const std::string& toUser, const std::string& toServer, std::string& answer) = 0;
    // Ends on code 0 or 200 and always leaves the last reply text in the answer.
    virtual void GetRecommendFriendList(const std::string& user, const std::string& gameNo,
                                        const std::string& server, std::string& answer) = 0;
    virtual void Reserved() = 0;
    virtual ~IZuMsgApi() {}
};

// The process's single client, made on the first call; never delete it.
TALKWEBAPI_EXPORT IZuMsgApi* GetZuMsgApi();
