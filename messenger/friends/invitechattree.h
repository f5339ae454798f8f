#pragma once

#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"

#include "platform/messengerlib/messengertypes.h"

#include <string>

class QPushButton;

namespace HV {
namespace MessengerUI {

// A friend who can be chosen: a click anywhere, or on its tick box, flips the choice.
class InviteChatTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    explicit InviteChatTreeChild(QWidget* parent = nullptr);
    void setCheckStyle(bool selected);
    bool isSelected() const { return m_selected; }
    // Sets the choice as a click would, telling the tree.
    void select(bool selected);
    QPushButton* checkButton() const { return m_check; }

signals:
    void signal_SelectedItem(InviteChatTreeChild* row, bool selected);

public slots:
    void OnSelected(bool isSelected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_check;
    bool m_selected = false;
};

// A friend found by the dialog's search, the searched part of the nickname highlighted.
class InviteChatSearchTreeChild : public InviteChatTreeChild
{
    Q_OBJECT

public:
    explicit InviteChatSearchTreeChild(QWidget* parent = nullptr) : InviteChatTreeChild(parent) {}
    void setSearchWord(const QString& word) { m_searchWord = word; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_searchWord;
};

// The friends the choose-friends dialog offers, under one category "friend".
class InviteChatTree : public FriendTree
{
    Q_OBJECT

public:
    explicit InviteChatTree(QWidget* parent = nullptr);
    void addFriend(const HV::Messenger::FriendInfo& info);
    void clearRows();
    void setAllSelected(bool selected);
    void setSelectedById(const std::string& id, bool selected);
    bool isAllSelected() const;
    int rowCount() const;
    InviteChatTreeChild* row(const std::string& id) const;

signals:
    void signal_selectItem(const std::wstring& nickName, const std::string& jid, bool selected);

public slots:
    void OnSelectItem(InviteChatTreeChild* selectFriend, bool selected);

protected:
    void addRow(InviteChatTreeChild* row, const HV::Messenger::FriendInfo& info);
    std::list<InviteChatTreeChild*> rows() const;
};

// The search results of the choose-friends dialog.
class InviteChatSearchTree : public InviteChatTree
{
    Q_OBJECT

public:
    explicit InviteChatSearchTree(QWidget* parent = nullptr) : InviteChatTree(parent) {}
    void addFriend(const HV::Messenger::FriendInfo& info, const QString& searchWord);
};

} // namespace MessengerUI
} // namespace HV
