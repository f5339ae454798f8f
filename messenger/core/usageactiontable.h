#pragma once

#include <array>
#include <string>

// One row of the messenger's usage-log keys.
struct UsageLogKey
{
    int id;
    std::string key;
};

inline constexpr int kUsageActionCount = 62;

// The 62 rows in their fixed order; a sender names its row by position (the constants below),
// never by searching the ids: rows 28 and 29 carry each other's ids, and rows 14 and 25 share
// the key "chatroom.quit".
extern const std::array<UsageLogKey, kUsageActionCount> UsageActionTable;

namespace UsageAction {
enum Row : int {
    ChatroomCrop = 2,
    ChatroomCropSave = 3,
    ChatroomEmoticon = 4,
    ChatroomMenuInvite = 8,
    ChatroomMenuUpper = 11,
    ChatroomQuit = 25,
    FriendBlockCancel = 27,
    FriendBlockUnblock = 28,
    FriendBlockOk = 29,
    FriendGameHome = 34,
    FriendGameStart = 35,
    MessengerFriendsSearch = 46,
    ProfileStateAuto = 54,
};
}

// Sends the row's key to the platform's usage log and returns at once; the outcome is not read,
// nothing is retried or kept. A row outside the table sends nothing.
void sendUsageAction(int row);
