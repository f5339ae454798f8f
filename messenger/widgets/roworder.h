#pragma once

#include <QString>

// The order of person rows in the messenger's trees, as plain functions. Higher presence
// first (playing, online, busy, away, offline); within one rank names ascend, characters
// outside A-Z by code unit before Latin letters, letters without regard to case. Every rule is
// a strict weak ordering, so sorting never depends on the order of comparisons.
namespace RowOrder {

// 4 playing, 3 online, 2 busy, 1 away, 0 offline; a state outside the five ranks as offline.
int presenceRank(int state);
bool isPresenceLess(int a, int b);
// Whether name x comes after name y. Names equal but for the case of letters are equivalent.
bool isNameAfter(const QString& x, const QString& y);

// The flags of a chat-room member row that rank it before presence and name.
struct RoomMember
{
    bool ownRow = false;
    bool inVoice = false;
    bool speakRight = false;
    bool inputDevice = false;
};
// -1 when a belongs below b, 1 when above, 0 when the flags do not decide.
int compareRoomMembers(const RoomMember& a, const RoomMember& b);

} // namespace RowOrder
