#include "voicemembertable.h"

#include <algorithm>

void VoiceMemberTable::add(const QString& userId, const QString& nickName)
{
    if (userId.isEmpty() || find(userId))
        return;
    VoiceMemberState row;
    row.userId = userId;
    row.nickName = nickName;
    m_rows.push_back(row);
    sort();
}

void VoiceMemberTable::remove(const QString& userId)
{
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&](const VoiceMemberState& r) { return r.userId == userId; }),
                 m_rows.end());
}

VoiceMemberState* VoiceMemberTable::find(const QString& userId)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const VoiceMemberState& r) { return r.userId == userId; });
    return found == m_rows.end() ? nullptr : &*found;
}

const VoiceMemberState* VoiceMemberTable::find(const QString& userId) const
{
    return const_cast<VoiceMemberTable*>(this)->find(userId);
}

void VoiceMemberTable::sort()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const VoiceMemberState& a, const VoiceMemberState& b) {
        if (a.inVoice != b.inVoice)
            return a.inVoice;
        return a.userId < b.userId;
    });
}

int VoiceMemberTable::countInVoice() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const VoiceMemberState& r) { return r.inVoice; }));
}

int VoiceMemberTable::countSpeakAbility() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const VoiceMemberState& r) { return r.speakAbility; }));
}
