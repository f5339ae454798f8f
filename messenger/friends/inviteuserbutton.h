#pragma once

#include <QPixmap>
#include <QPushButton>

#include <string>

namespace HV {
namespace MessengerUI {

// One chosen person as a chip: the nickname and a close mark; a click anywhere on it asks to
// take the person out of the choice again.
class InviteUserButton : public QPushButton
{
    Q_OBJECT

public:
    InviteUserButton(QWidget* parent, int index);
    int index() const { return m_index; }
    void setMemberId(const std::string& id) { m_memberId = id; }
    std::string getMemberId() const { return m_memberId; }

signals:
    // The chip's member id: two friends may show the same nickname.
    void signal_clicked(const std::string& memberId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    QPixmap m_closeMark;
    std::string m_memberId;
};

} // namespace MessengerUI
} // namespace HV
