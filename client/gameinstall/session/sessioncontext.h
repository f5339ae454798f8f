#pragma once

#include <QString>

#include <functional>

class HeartbeatServer;

namespace HvType {
class UserInfo;
}
namespace HvType_Game {
class GameData;
}
namespace conf {
class ConfigStore;
}

// What the launch, IPC and command code reads of the application object: the signed-in
// member, the signed-in flag, the settings store and a few operations on the session. The
// application installs its hooks when it is made and removes them when it goes; without a
// hook the answer is "nothing there" (no member, not signed in, no settings) and the
// operation does nothing, so every caller copes with a missing application. GUI thread.
class SessionContext
{
public:
    struct Hooks
    {
        std::function<HvType::UserInfo*()> user;
        std::function<bool()> signedIn;
        std::function<conf::ConfigStore*()> config;
        // The record of a game of the member's library; null when the library lacks it.
        std::function<HvType_Game::GameData*(const QString& gameCode)> gameRecord;
        // Publishes the member in the shared user block again.
        std::function<void()> writeSharedUserData;
        // Rebuilds the game map from the platform, synchronously.
        std::function<void()> refreshGameMap;
        // Asks the platform for the member's play logs again and puts them on the records.
        std::function<void()> refreshPlayLogs;
        // A forced sign-out is under way: the record the next sign-in dialog shows.
        std::function<void(bool showNotice, int reason, const QString& message)> recordKick;
        // The application's heartbeat server, for the parts that drop its watchers.
        std::function<HeartbeatServer*()> heartbeatServer;
    };

    static void install(Hooks hooks);
    static void reset();

    static HvType::UserInfo* user();
    static bool isSignedIn();
    static conf::ConfigStore* config();
    static HvType_Game::GameData* gameRecord(const QString& gameCode);
    static void refreshGameMap();
    static void refreshPlayLogs();
    static void writeSharedUserData();
    static void recordKick(bool showNotice, int reason, const QString& message);
    static HeartbeatServer* heartbeatServer();
    // The signed-in member's number as decimal text, empty without a member.
    static QString memberNoText();
};
