#include "czumsgapi.h"

#include "webapilibs/common/webreply.h"
#include "webapilibs/talk/iwebcontroller.h"

#include <QDebug>

using webapi::ParamMap;
using webapi::WebReply;

CZuMsgApi::CZuMsgApi(std::function<IWebController*()> tokenSource, const std::string& apiBase,
                     const std::string& messengerWebBase)
    : m_tokenSource(std::move(tokenSource)),
      m_apiBase(apiBase),
      m_webBase(messengerWebBase),
      m_transport(443, true, kLimitSeconds)
{
}

int CZuMsgApi::CheckAnswer(const char* answer, std::string* message)
{
    return WebReply::CheckAnswer(answer, message);
}

CZuMsgApi::Tokens CZuMsgApi::tokens() const
{
    Tokens result;
    IWebController* controller = m_tokenSource ? m_tokenSource() : nullptr;
    if (controller) {
        std::string lifetime;
        controller->GetApplicationToken(result.access, result.refresh, lifetime);
    }
    return result;
}

ParamMap CZuMsgApi::withToken(ParamMap params, const Tokens& tokens) const
{
    params["access_token"] = tokens.access;
    if (!params.count("version"))
        params["version"] = m_version;
    return params;
}

int CZuMsgApi::exchange(const std::string& url, const ParamMap& params, std::string& answer) const
{
    std::string message;
    int code = -1;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string reply = m_transport.PostParams(url, params);
        code = CheckAnswer(reply.c_str(), &message);
        if (code == 0) {
            answer = reply;
            return 0;
        }
        answer = message;
    }
    return code;
}

void CZuMsgApi::GetMyGroupList(const std::string& user, const std::string& server, std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete())
        return;
    exchange(m_webBase + "/api/ex/group/mygroup/list", withToken({{"user", user}, {"server", server}}, current),
             answer);
}

void CZuMsgApi::SetGroupOrder(const std::string& user, const std::string& server, const std::string& groupOrder,
                              std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete())
        return;
    exchange(m_apiBase + "/msg/v1.0/friend/group/order",
             withToken({{"user", user}, {"server", server}, {"group_order", groupOrder}}, current), answer);
}

void CZuMsgApi::GetGroupOrder(const std::string& user, const std::string& server, std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete())
        return;
    exchange(m_apiBase + "/msg/v1.0/friend/group/order", withToken({{"user", user}, {"server", server}}, current),
             answer);
}

void CZuMsgApi::SetShortMsgList(const std::string& user, const std::string& server, const std::string& shortcutMsg,
                                std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete()) {
        qDebug().noquote() << "SetShortMsgList Fail. Access key or Refresh key is empty.";
        return;
    }
    exchange(m_apiBase + "/msg/v1.0/shortcut/msg",
             withToken({{"user", user}, {"server", server}, {"shortcut_msg", shortcutMsg}, {"ip", kFixedIp}}, current),
             answer);
}

void CZuMsgApi::GetShortMsgList(const std::string& user, const std::string& server, std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete())
        return;
    exchange(m_apiBase + "/msg/v1.0/shortcut/msg",
             withToken({{"user", user}, {"server", server}, {"ip", kFixedIp}}, current), answer);
}

void CZuMsgApi::GetBlockingListDetail(const std::string& user, const std::string& server, std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete())
        return;
    exchange(m_apiBase + "/msg/v1.0/blocking/list_detail", withToken({{"user", user}, {"server", server}}, current),
             answer);
}

int CZuMsgApi::AnswerFriendRequest(bool allow, const std::string& user, const std::string& server,
                                   const std::string& toUser, const std::string& toServer, std::string& answer)
{
    const Tokens current = tokens();
    if (!current.complete()) {
        answer = "access token invalid";
        return -1;
    }
    const std::string path = allow ? "/msg/v1.0/friend/request/allow" : "/msg/v1.0/friend/request/deny";
    return exchange(m_apiBase + path,
                    withToken({{"user", user},
                               {"server", server},
                               {"to_user", toUser},
                               {"to_server", toServer},
                               {"ip", kFixedIp}},
                              current),
                    answer);
}

void CZuMsgApi::GetRecommendFriendList(const std::string& user, const std::string& gameNo,
                                       const std::string& server, std::string& answer)
{
    // The recommendation service answers 200 for success and is asked even without tokens.
    const Tokens current = tokens();
    const ParamMap params =
        withToken({{"user", user}, {"server", server}, {"gameno", gameNo}, {"version", "1.0"}}, current);
    const std::string url = m_apiBase + "/msg/v1.0/recommend/friend/list";
    std::string message;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        answer = m_transport.PostParams(url, params);
        const int code = CheckAnswer(answer.c_str(), &message);
        if (code == 0 || code == 200)
            return;
    }
}
