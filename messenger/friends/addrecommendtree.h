#pragma once

#include "friendrequestrow.h"

#include "messenger/widgets/friendtree.h"

#include <string>

namespace HV {
namespace MessengerUI {

// A member recommended for the chosen game, with its "ADD" button.
class AddRecommendTreeChild : public FriendRequestRow
{
    Q_OBJECT

public:
    explicit AddRecommendTreeChild(QWidget* parent = nullptr) : FriendRequestRow(parent) {}

signals:
    void signal_SelectedItem(AddRecommendTreeChild* row, bool selected);
};

// The game-friend recommendations of the add-friend dialog, under one category "friend".
class AddRecommendTree : public FriendTree
{
    Q_OBJECT

public:
    explicit AddRecommendTree(QWidget* parent = nullptr);
    void resetRows();
    void addRecommendation(const std::string& id, const QString& nickName, bool pending);
    void setRequestButtonVisible(const std::string& id, bool visible);
    AddRecommendTreeChild* row(const std::string& id) const;
    int rowCount() const;
};

} // namespace MessengerUI
} // namespace HV
