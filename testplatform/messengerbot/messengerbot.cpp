#include "messengerbot.h"

#include <cstdio>

MessengerBot::MessengerBot()
{
    m_client.Initialize(this, this);
}

MessengerBot::~MessengerBot()
{
    m_client.Finalize();
}

void MessengerBot::start(const std::string& host, unsigned short port, const std::string& jid, const std::string& token)
{
    m_client.Connect(host, jid, token, "demo-bot", port);
}

void MessengerBot::OnConnect()
{
    std::fprintf(stderr, "messenger bot: online\n");
    m_client.RequestChangeMyPresence(HV::Messenger::PRESENCE_ONLINE);
}

void MessengerBot::OnDisconnect()
{
    std::fprintf(stderr, "messenger bot: offline\n");
}

void MessengerBot::OnFriendAddRequest(const std::string& id, const std::wstring&, const std::string&)
{
    m_client.ResponseAddFriend(true, id);
}

void MessengerBot::OnReceiveMessage(int index, const std::string&, const std::wstring& message)
{
    m_client.SendMsg(index, L"(demo friend) You said: " + message);
}
