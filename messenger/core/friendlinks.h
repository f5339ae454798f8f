#pragma once

#include <QUrl>

#include <string>

namespace HV {
namespace MessengerUI {

// The platform pages the friend list opens through the client's "hvzu" scheme. Numbers only
// ever enter an address as integers read from the member's or game's text; a game number
// under 1 (no number, out of range, negative) gives no address, and open() opens nothing.
class FriendLinks
{
public:
    static QUrl gamePage(int gameNumber);
    static QUrl startGame(int gameNumber);
    static QUrl timeline(long long memberNumber);
    // The member number of a full id ("number@server"); 0 when it is no number.
    static long long memberNumber(const std::string& fullId);
    static void open(const QUrl& url);
};

} // namespace MessengerUI
} // namespace HV
