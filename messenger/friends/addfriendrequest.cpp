#include "addfriendrequest.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/commonmsgbox.h"

#include <QCoreApplication>

namespace HV {
namespace MessengerUI {

bool askAddFriend(QWidget* parent)
{
    const QString text = QCoreApplication::translate("AddFriendRequest", "Add selected member as a friend?");
    const QString title = QCoreApplication::translate("AddFriendRequest", "Add friend confirm");
    return CommonMsgBox::showMsgBox(parent, text, CommonMsgBox::OkCancel, title) == 1;
}

bool confirmAddFriend(QWidget* parent, HVMsgLibInterface* bridge, const std::string& id)
{
    if (!askAddFriend(parent) || id.empty())
        return false;
    if (bridge) {
        const HV::Messenger::LoginInfo* login = bridge->GetLoginInfo();
        std::wstring greeting = login ? login->nickName : std::wstring();
        bridge->RequestAddFriend(id, greeting);
    }
    return true;
}

bool explainAddFriendFailure(QWidget* parent, const std::string& result)
{
    if (result == "1103") {
        const QString text = QCoreApplication::translate("AddFriendRequest", "You exceeded the maxiumn number of friends.");
        const QString title = QCoreApplication::translate("AddFriendRequest", "Max friend confirm");
        CommonMsgBox::showMsgBox(parent, text, CommonMsgBox::OkOnly, title);
        return true;
    }
    if (result == "1108") {
        const QString text =
            QCoreApplication::translate("AddFriendRequest", "Target member is exceeded the maxiumn number of friends.");
        CommonMsgBox::showMsgBox(parent, text, CommonMsgBox::OkOnly, QString());
        return true;
    }
    return false;
}

} // namespace MessengerUI
} // namespace HV
