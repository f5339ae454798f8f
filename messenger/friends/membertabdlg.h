#pragma once

#include "messenger/widgets/friendtree.h"

#include <QDialog>

class QPushButton;
class QSearchLineEdit;

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;
class MemberSearch;

// The found members, one row each with an "ADD" button.
class MemberTabTree : public FriendTree
{
    Q_OBJECT

public:
    explicit MemberTabTree(QWidget* parent = nullptr);
    void setResults(MemberSearch& search);
    QPushButton* requestButton(const std::string& id) const;

signals:
    void signal_Request(const std::string& id);
};

} // namespace MessengerUI
} // namespace HV

// The "MEMBERS SEARCH" page of the add-friend dialog: nickname search over the server's pages,
// with a friend request from each row.
class MemberTabDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MemberTabDlg(QWidget* parent = nullptr, HV::MessengerUI::HVMsgLibInterface* bridge = nullptr);
    HV::MessengerUI::MemberSearch& search() const { return *m_search; }
    HV::MessengerUI::MemberTabTree* list() const { return m_list; }
    QSearchLineEdit* searchBox() const { return m_box; }
    QPushButton* moreButton() const { return m_more; }

public slots:
    void slot_OnReturnPressed();
    void onClickMore();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void request(const std::string& id);

    HV::MessengerUI::MemberSearch* m_search;
    HV::MessengerUI::MemberTabTree* m_list;
    QSearchLineEdit* m_box;
    QPushButton* m_more;
};
