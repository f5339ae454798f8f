#pragma once

#include <QString>

#include <set>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// What the choose-friends dialog offers and collects, without its widgets: only confirmed
// friends, each chosen at most once and kept by member id, so two friends who share a nickname
// are two chips.
class FriendChooser
{
public:
    struct Candidate
    {
        std::string id;
        QString nickName;
        int presence = 5;
    };

    FriendChooser(HVMsgLibInterface* bridge, std::set<std::string> excluded = {});

    // Confirmed friends not excluded, online ones only unless a search text is given, whose
    // nickname contains the text.
    std::vector<Candidate> candidates(const QString& search = QString()) const;
    bool choose(const std::string& id);
    bool unchoose(const std::string& id);
    bool isChosen(const std::string& id) const;
    // The member ids in the order chosen.
    const std::vector<std::string>& GetSelectedUserList() const { return m_chosen; }

private:
    HVMsgLibInterface* m_bridge;
    std::set<std::string> m_excluded;
    std::vector<std::string> m_chosen;
};

} // namespace MessengerUI
} // namespace HV
