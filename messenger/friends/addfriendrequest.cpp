#include "addfriendrequest.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/commonmsgbox.h"

#include <QCoreApplication>

namespace HV {
namespace MessengerUI {

namespace {
QString text(const char* source) { return QCoreApplication::translate("AddFriendRequest", source); }
} // namespace

bool askAddFriend(QWidget* parent)
{
    return CommonMsgBox::showMsgBox(parent, text("Add selected member as a friend?"), CommonMsgBox::OkCancel,
                                    text("Add friend confirm")) == 1;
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
        CommonMsgBox::showMsgBox(parent, text("You exceeded the maxiumn number of friends."), CommonMsgBox::OkOnly,
                                 text("Max friend confirm"));
        return true;
    }
    if (result == "1108") {
        CommonMsgBox::showMsgBox(parent, text("Target member is exceeded the maxiumn number of friends."),
                                 CommonMsgBox::OkOnly, QString());
        return true;
    }
    return false;
}

} // namespace MessengerUI
} // namespace HV
