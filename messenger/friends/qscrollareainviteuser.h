#pragma once

#include <QScrollArea>

#include <list>
#include <map>
#include <string>

namespace HV {
namespace MessengerUI {

class InviteUserButton;

// The chips of the people chosen so far, in the order they were chosen, laid out in rows.
// A person is one chip by member id, whatever nickname another chip shows.
class QScrollAreaInviteUser : public QScrollArea
{
    Q_OBJECT

public:
    explicit QScrollAreaInviteUser(QWidget* parent = nullptr);
    ~QScrollAreaInviteUser() override;

    // The new chip, or null when the member has one already.
    InviteUserButton* addUser(const std::wstring& nickName, const std::string& memberId);
    void removeUser(const std::string& memberId);
    bool isNewUser(const std::string& memberId) const;
    int count() const { return int(m_chips.size()); }
    std::list<std::string> memberIds() const;
    const std::map<int, InviteUserButton*>& chips() const { return m_chips; }

public slots:
    void slot_DelAll();
    void slot_DelUser(int nIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    std::map<int, InviteUserButton*> m_chips;
    int m_nextIndex = 0;
    QWidget* m_contents;
};

} // namespace MessengerUI
} // namespace HV
