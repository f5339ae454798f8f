#pragma once

#include <QString>

#include <vector>

// What a room's member row shows of a member's voice chat.
struct VoiceMemberState
{
    QString userId;
    QString nickName;
    bool inVoice = false;
    unsigned session = 0;
    bool speakAbility = false;
    bool hasInputDevice = false;
    bool selfMute = false;
    bool selfDeaf = false;
};

// The voice state of a room's members, one row per member user id, in the order the member
// list shows them: members in voice chat first, then the rest, each group by user id.
class VoiceMemberTable
{
public:
    // Adds a row (not in voice) unless the member has one.
    void add(const QString& userId, const QString& nickName);
    void remove(const QString& userId);
    // The one row of the id; null when there is none.
    VoiceMemberState* find(const QString& userId);
    const VoiceMemberState* find(const QString& userId) const;
    const std::vector<VoiceMemberState>& rows() const { return m_rows; }
    void sort();

    int countInVoice() const;
    int countSpeakAbility() const;

private:
    std::vector<VoiceMemberState> m_rows;
};
