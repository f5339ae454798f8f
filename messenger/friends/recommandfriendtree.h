#pragma once

#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"

class QPushButton;

namespace HV {
namespace MessengerUI {

// A recommended member with a small add-friend button, which turns into the pending picture
// once a request is out.
class RecommandFriendTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    explicit RecommandFriendTreeChild(QWidget* parent = nullptr);
    void setPending(bool pending);
    bool isPending() const { return m_pending; }
    QPushButton* addButton() const { return m_addButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAddClicked();

    QPushButton* m_addButton;
    bool m_pending = false;
};

// The recommended members of one game, under one category "friend" without a visible header.
class RecommandFriendTree : public FriendTree
{
    Q_OBJECT

public:
    explicit RecommandFriendTree(QWidget* parent = nullptr);
};

} // namespace MessengerUI
} // namespace HV
