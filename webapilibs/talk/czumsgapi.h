#pragma once

#include "webapilibs/talk/izumsgapi.h"

#include "webapilibs/common/webtransport.h"

#include <functional>
#include <string>

class IWebController;

class CZuMsgApi : public IZuMsgApi
{
public:
    // tokenSource yields the member controller whose application token set authenticates
    // every request; it is asked anew before each operation.
    CZuMsgApi(std::function<IWebController*()> tokenSource, const std::string& apiBase,
              const std::string& messengerWebBase);

    void GetMyGroupList(const std::string& user, const std::string& server, std::string& answer) override;
    void SetGroupOrder(const std::string& user, const std::string& server, const std::string& groupOrder,
                       std::string& answer) override;
    void GetGroupOrder(const std::string& user, const std::string& server, std::string& answer) override;
    void SetShortMsgList(const std::string& user, const std::string& server, const std::string& shortcutMsg,
                         std::string& answer) override;
    void GetShortMsgList(const std::string& user, const std::string& server, std::string& answer) override;
    void GetBlockingListDetail(const std::string& user, const std::string& server, std::string& answer) override;
    int AnswerFriendRequest(bool allow, const std::string& user, const std::string& server, const std::string& toUser,
                            const std::string& toServer, std::string& answer) override;
    void GetRecommendFriendList(const std::string& user, const std::string& gameNo, const std::string& server,
                                std::string& answer) override;
    void Reserved() override {}

    static int CheckAnswer(const char* answer, std::string* message);

    static constexpr int kLimitSeconds = 10;
    static constexpr int kMaxAttempts = 4;
    static constexpr const char* kFixedIp = "127.0.0.1";

private:
    struct Tokens
    {
        std::string access;
        std::string refresh;
        bool complete() const { return !access.empty() && !refresh.empty(); }
    };

    Tokens tokens() const;
    // The shared loop: code 0 keeps the reply, any other code leaves the last message.
    int exchange(const std::string& url, const webapi::ParamMap& params, std::string& answer) const;
    webapi::ParamMap withToken(webapi::ParamMap params, const Tokens& tokens) const;

    std::string m_version = "1";
    std::function<IWebController*()> m_tokenSource;
    std::string m_apiBase;
    std::string m_webBase;
    webapi::WebTransport m_transport;
};
