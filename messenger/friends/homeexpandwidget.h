#pragma once

#include "homewidget.h"

#include "platform/messengerlib/messengertypes.h"

#include <list>
#include <string>

namespace HV {
namespace MessengerUI {

// The expanded home panel. It keeps the user's short-message list and passes the server's
// notices and the user's own nickname and picture changes on to the host.
class HomeExpandWidget : public HomeWidget
{
    Q_OBJECT

public:
    HomeExpandWidget(QWidget* parent, HVMsgLibInterface* bridge);
    ~HomeExpandWidget() override;

    void ChangeMyPresence(int state);

    std::list<HV::Messenger::ShortMsgInfo> shortMsgList;

public slots:
    void slot_OnSysMsgPushNotice(const std::string& notice);
    void slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName);
    void slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl);
    void slot_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& list);

private:
    bool isOwnId(const std::string& id) const;
    void pushLauncherCommand(const QString& command, const QString& value);
};

} // namespace MessengerUI
} // namespace HV
