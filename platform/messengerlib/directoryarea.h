#pragma once

#include "messengertypes.h"

#include <QString>

#include <string>

namespace HV {
namespace Messenger {

class GameFriendRequest;
class XmppSession;

// What the server and the platform answer about members and services: user search, last
// activity, the voice server, game-friend recommendations.
class DirectoryArea
{
public:
    explicit DirectoryArea(XmppSession& session) : m_session(session) {}

    void lastActivity(const QString& id);
    void search(const std::string& key, const std::string& page, SearchKeyTypes type);
    void voiceServer();
    void gameFriends(const QString& webBase, long long memberNo, long long gameNo);

private:
    XmppSession& m_session;
    GameFriendRequest* m_gameFriends = nullptr;  // a child of the session, made on first use on its thread
};

} // namespace Messenger
} // namespace HV
