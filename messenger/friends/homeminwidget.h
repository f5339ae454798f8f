#pragma once

#include "homewidget.h"

#include <string>

namespace HV {
namespace MessengerUI {

// The minimised home panel. It watches the connection's end reason and friend requests.
class HomeMinWidget : public HomeWidget
{
    Q_OBJECT

public:
    HomeMinWidget(QWidget* parent, HVMsgLibInterface* bridge);

public slots:
    void slot_OnDisconnectResult(const std::string& result);
    void slot_OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime);
    void slot_OnFriendAdded(const std::string& id);
    void slot_OnFriendRemoved(const std::string& id);
};

} // namespace MessengerUI
} // namespace HV
