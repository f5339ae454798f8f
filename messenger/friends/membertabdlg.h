#pragma once

#include "friendrequestrow.h"

#include "messenger/widgets/friendtree.h"

#include <QDialog>

#include <set>
#include <string>

class QPushButton;
class QSearchLineEdit;

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;
class MemberSearch;

// A found member: the searched part of the nickname highlighted, an "ADD" button at the end.
class MemberTabTreeChild : public FriendRequestRow
{
    Q_OBJECT

public:
    explicit MemberTabTreeChild(QWidget* parent = nullptr) : FriendRequestRow(parent) {}
    void setSearchWord(const QString& word) { m_searchWord = word; }

signals:
    void signal_Request(const std::string& id);

public slots:
    void onRequestClicked() override;

protected:
    void drawNickname(QPainter& painter) override;

private:
    QString m_searchWord;
};

// The found members, one row each, under one category "friend".
class MemberTabTree : public FriendTree
{
    Q_OBJECT

public:
    explicit MemberTabTree(QWidget* parent = nullptr);
    void setResults(MemberSearch& search);
    void setRequestButtonVisible(const std::string& id, bool visible);
    QPushButton* requestButton(const std::string& id) const;
    MemberTabTreeChild* row(const std::string& id) const;

signals:
    void signal_Request(const std::string& id);

private:
    std::set<std::string> m_shown;  // ids with a row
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
    void slot_changed_text(const QString& text);
    void slot_SearchClickClear();
    void onClickMore();
    void slot_OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result);
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void request(const std::string& id);

    HV::MessengerUI::MemberSearch* m_search;
    HV::MessengerUI::MemberTabTree* m_list;
    QSearchLineEdit* m_box;
    QPushButton* m_more;
};
