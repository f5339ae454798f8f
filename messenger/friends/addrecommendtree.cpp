#include "addrecommendtree.h"

#include "rowdrawing.h"

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
} // namespace

AddRecommendTree::AddRecommendTree(QWidget* parent) : FriendTree(parent)
{
    setUpPeopleList(*this, "block_friend", "friend_add", true);
    setRowColors(1, "#DEE6EF", "#C9D7E7");
    setRoundProfile(false);
    setProfileCacheOptions(true, false);
    resetRows();
}

void AddRecommendTree::resetRows()
{
    removeCategory(kCategory);
    addCategory(nullptr, kCategory, -1, QSize(0, 1), false);
}

void AddRecommendTree::addRecommendation(const std::string& id, const QString& nickName, bool pending)
{
    auto* made = new AddRecommendTreeChild(this);
    addFriendItem(made, kCategory, QString::fromStdString(id), nickName, "PartyPlay", QString(), QString(), 5, 310,
                  48, true);
    if (pending)
        setRequestButtonVisible(id, false);
}

void AddRecommendTree::setRequestButtonVisible(const std::string& id, bool visible)
{
    FriendRequestRow::setRequestButtonsVisible(*this, id, visible);
}

AddRecommendTreeChild* AddRecommendTree::row(const std::string& id) const
{
    for (FriendTreeChild* child : findChildren(id))
        if (auto* found = qobject_cast<AddRecommendTreeChild*>(child))
            return found;
    return nullptr;
}

int AddRecommendTree::rowCount() const
{
    const QTreeWidgetItem* top = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    return top ? top->childCount() : 0;
}

} // namespace MessengerUI
} // namespace HV
