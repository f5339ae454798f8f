#include "roworder.h"

#include <utility>

namespace RowOrder {

namespace {

bool isAsciiLetter(ushort c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Non-letters by code unit, then letters by their upper-case form.
std::pair<int, ushort> charKey(ushort c)
{
    if (isAsciiLetter(c))
        return {1, ushort(c >= 'a' ? c - ('a' - 'A') : c)};
    return {0, c};
}

} // namespace

int presenceRank(int state)
{
    switch (state) {
    case 4: return 4;
    case 0: return 3;
    case 3: return 2;
    case 2: return 1;
    default: return 0;
    }
}

bool isPresenceLess(int a, int b) { return presenceRank(a) < presenceRank(b); }

bool isNameAfter(const QString& x, const QString& y)
{
    const int shorter = qMin(x.size(), y.size());
    for (int i = 0; i < shorter; ++i) {
        const auto a = charKey(x.at(i).unicode());
        const auto b = charKey(y.at(i).unicode());
        if (a != b)
            return a > b;
    }
    return x.size() > y.size();
}

int compareRoomMembers(const RoomMember& a, const RoomMember& b)
{
    if (a.ownRow != b.ownRow)
        return a.ownRow ? 1 : -1;
    if (a.inVoice != b.inVoice)
        return a.inVoice ? 1 : -1;
    if (!a.inVoice)
        return 0;
    if (a.speakRight != b.speakRight)
        return a.speakRight ? 1 : -1;
    if (!a.speakRight)
        return 0;
    if (a.inputDevice != b.inputDevice)
        return a.inputDevice ? 1 : -1;
    return 0;
}

} // namespace RowOrder
