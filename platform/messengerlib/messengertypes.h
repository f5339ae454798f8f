#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Records and enumerations that cross the messenger library's boundary. Every record is a plain
// value: copying one copies its texts and lists, so a copy never shares state with the client.
namespace HV {
namespace Messenger {

// A member's presence as the messenger passes it around.
enum PresenceStateType {
    PRESENCE_ONLINE = 0,
    PRESENCE_CHAT = 1,
    PRESENCE_AWAY = 2,
    PRESENCE_BUSY = 3,
    PRESENCE_PLAYING = 4,  // available, with a game payload
    PRESENCE_OFFLINE = 5,
    PRESENCE_EXTENDED_AWAY = 6,
    PRESENCE_INVISIBLE = 7,
    PRESENCE_UNKNOWN = 8,
};

enum ChatSessionType {
    CHAT_SESSION_SINGLE = 0,
    CHAT_SESSION_MULTI = 1,
};

// Chat states, one bit each.
enum ChatStateTypes {
    CHAT_STATE_NONE = 0,
    CHAT_STATE_ACTIVE = 1,
    CHAT_STATE_COMPOSING = 2,
    CHAT_STATE_PAUSED = 4,
    CHAT_STATE_INACTIVE = 8,
    CHAT_STATE_GONE = 16,
};

enum SearchKeyTypes {
    SEARCH_KEY_ALL = 0,       // nickname or member id
    SEARCH_KEY_NICKNAME = 1,
    SEARCH_KEY_MEMBER_ID = 2,
};

enum ErrorType {
    ERROR_NONE = 0,
    ERROR_NOT_INITIALIZED = 1,
    ERROR_INVALID_ARGUMENT = 2,
    ERROR_NOT_CONNECTED = 3,
    ERROR_SERVER = 4,
    ERROR_TIMEOUT = 5,
};

enum ConnectState {
    CONNECT_STARTED = 0,         // the attempt runs; OnConnect or OnDisconnect follows
    CONNECT_NOT_INITIALIZED = 1,
    CONNECT_INVALID_ARGUMENT = 2,
};

// What happened to a room occupant.
enum JoinState {
    JOIN_STATE_JOINED = 0,
    JOIN_STATE_LEFT = 1,
    JOIN_STATE_KICKED = 2,
    JOIN_STATE_BANNED = 3,
    JOIN_STATE_CHANGED = 4,  // still in the room; role or affiliation changed
};

enum RoomAffiliations {
    ROOM_AFFILIATION_NONE = 0,
    ROOM_AFFILIATION_OUTCAST = 1,
    ROOM_AFFILIATION_MEMBER = 2,
    ROOM_AFFILIATION_ADMIN = 3,
    ROOM_AFFILIATION_OWNER = 4,
};

// Relation of a known member to the signed-in user (FriendInfo::relation).
enum FriendRelation {
    RELATION_NONE = 0,
    RELATION_REQUEST_SENT = 1,      // we asked, no answer yet
    RELATION_REQUEST_RECEIVED = 2,  // they asked, we have not answered
    RELATION_FRIEND = 8,            // both sides subscribed
};

typedef int roomIndex;

// One friend or known member.
struct FriendInfo
{
    std::string id;                  // full id: member number, "@", server
    int relation = RELATION_NONE;
    std::list<std::wstring> groups;  // the categories the friend belongs to
    std::wstring nickName;
    int lastActivity = -1;           // seconds since last active; -1 unknown
    int presence = PRESENCE_OFFLINE;
    int prevPresence = PRESENCE_OFFLINE;
    int reserved = -1;
    std::string gameTitle;
    std::string gameCode;
    std::string gameStatus;
    std::string profileImageUrl;
    std::string extra;
};

typedef std::map<std::string, FriendInfo> FriendMap;

// The signed-in user.
struct LoginInfo
{
    std::string server;       // the server domain of every full id
    std::string jid;          // own full id (member number, "@", server)
    std::string resource;
    std::string accessToken;  // kept in memory only, never logged
    std::string host;         // the messenger server connected to
    std::wstring nickName;
    std::string profileImageUrl;
    int presence = PRESENCE_OFFLINE;
};

struct BlockingUserInfo
{
    std::string id;      // member id without server
    std::string server;
    std::wstring nickName;
    std::string profileImageUrl;
};

struct SearchInfoResult
{
    std::string id;  // full id
    std::wstring nickName;
    std::string profileImageUrl;
};

struct ShortMsgInfo
{
    std::string key;
    std::string value;
};
typedef std::list<ShortMsgInfo> ShortMsgInfoList;

struct FriendGroupInfo
{
    std::string id;                  // owner's full id
    std::list<std::wstring> groups;  // category names in display order
};
typedef std::list<FriendGroupInfo> FriendGroupInfoList;

// One recommended member: the member number as two 32-bit halves (low, then high), then the
// nickname. Callers use memberNo(), which joins the halves into the full number.
struct GameFriendEntry
{
    GameFriendEntry() = default;
    GameFriendEntry(long long number, std::wstring nick)
        : memberNoLow(std::int32_t(std::uint32_t(std::uint64_t(number) & 0xFFFFFFFFu))),
          memberNoHigh(std::int32_t(std::uint32_t(std::uint64_t(number) >> 32))), nickName(std::move(nick))
    {
    }
    long long memberNo() const
    {
        return (long long)((std::uint64_t(std::uint32_t(memberNoHigh)) << 32) | std::uint32_t(memberNoLow));
    }

    std::int32_t memberNoLow = 0;
    std::int32_t memberNoHigh = 0;
    std::wstring nickName;
};

struct GameFriendInfo
{
    long long memberNo = 0;  // the member the recommendation was made for
    long long gameNo = 0;
    std::list<GameFriendEntry> friends;
};

struct DiceResultElement
{
    std::string id;
    std::wstring nickName;
    std::string sum;
};

struct RoomOccupant
{
    std::string jid;  // the occupant's member id (full id), as the room reports it
    std::wstring nickName;
    int affiliation = ROOM_AFFILIATION_NONE;
};

struct ChatRoomInfo
{
    int index = -1;
    std::string roomId;  // peer's full id of a one-to-one room, the room's address otherwise
    int roomType = CHAT_SESSION_SINGLE;
    std::map<std::wstring, RoomOccupant> occupants;  // keyed by room nickname
    std::wstring subject;
    bool joined = false;
    std::string roomName;  // name of the room's voice channel
    std::string voiceHost;
    unsigned short voicePort = 0;
};

} // namespace Messenger
} // namespace HV
