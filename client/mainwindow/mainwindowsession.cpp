#include "mainwindowsession.h"

#include "client/records/userinfo.h"

MainWindowSession::Hooks& MainWindowSession::hooks()
{
    static Hooks installed;
    return installed;
}

void MainWindowSession::install(Hooks hooks)
{
    MainWindowSession::hooks() = std::move(hooks);
}

HvType::UserInfo* MainWindowSession::user()
{
    return hooks().user ? hooks().user() : nullptr;
}

qint64 MainWindowSession::memberNo()
{
    const HvType::UserInfo* member = user();
    return member ? member->memberInfo().member_no : 0;
}

bool MainWindowSession::gotoURLSSO(const QString& address)
{
    return hooks().gotoURLSSO && hooks().gotoURLSSO(address);
}

MessengerSession* MainWindowSession::messenger()
{
    return hooks().messenger ? hooks().messenger() : nullptr;
}
