#include "recommandfriendtree.h"

#include "addfriendrequest.h"
#include "rowdrawing.h"

#include "messenger/core/messengercontext.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"

#include <QPushButton>
#include <QScrollBar>

namespace HV {
namespace MessengerUI {

RecommandFriendTreeChild::RecommandFriendTreeChild(QWidget* parent)
    : FriendTreeChild(parent), m_addButton(new QPushButton(this))
{
    setSingleLine(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    setPending(false);
    connect(m_addButton, &QPushButton::clicked, this, &RecommandFriendTreeChild::onAddClicked);
}

void RecommandFriendTreeChild::setPending(bool pending)
{
    if (pending) {
        const QString icon = getIconImagePath() + "btn_pending.png";  // the pending picture is an icon
        m_addButton->setStyleSheet(CSS::Instance()->getPushButtonStyle("4step_image").arg(icon, icon, icon, icon));
    } else {
        m_addButton->setStyleSheet(CSS::make4StepImageStyle("btn_addfriend_nor.png", "btn_addfriend_nor.png",
                                                            "btn_addfriend_hover.png", "btn_addfriend_press.png"));
    }
    m_pending = pending;
}

void RecommandFriendTreeChild::resizeEvent(QResizeEvent* event)
{
    m_addButton->setGeometry(200, height() / 2 - 10, 20, 20);
    FriendTreeChild::resizeEvent(event);
}

void RecommandFriendTreeChild::onAddClicked()
{
    if (m_pending)
        return;
    if (confirmAddFriend(this, getMessengerContext()->bridge, getUserId()) && getMessengerContext()->bridge)
        setPending(true);
}

RecommandFriendTree::RecommandFriendTree(QWidget* parent) : FriendTree(parent)
{
    setUpPeopleList(*this, "recommand_friend", "friend", true);
    setRowColors(1, "#C9D7E7", "#DEE6EF");
    setRoundProfile(false);
    setProfileCacheOptions(true, false);
}

} // namespace MessengerUI
} // namespace HV
