#include "invitechatpicker.h"

#include "invitechat.h"

#include <memory>

namespace HV {
namespace MessengerUI {

std::list<std::string> InviteChatPicker::pickToInvite(const QString& title, const std::list<std::string>& members,
                                                      bool staysOnTop)
{
    const auto dialog = std::make_shared<InviteChat>(nullptr, title, members);
    if (staysOnTop)
        dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::WindowStaysOnTopHint);
    if (dialog->exec() != 1)
        return {};
    return dialog->GetSelectedUserList();
}

} // namespace MessengerUI
} // namespace HV
