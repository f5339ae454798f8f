#include "sessioncontext.h"

#include "gamerecordsource.h"

#include "client/records/userinfo.h"

namespace {

SessionContext::Hooks& hooks()
{
    static SessionContext::Hooks current;
    return current;
}

} // namespace

void SessionContext::install(Hooks newHooks)
{
    hooks() = std::move(newHooks);
}

void SessionContext::reset()
{
    hooks() = Hooks();
}

HvType::UserInfo* SessionContext::user()
{
    return hooks().user ? hooks().user() : nullptr;
}

bool SessionContext::isSignedIn()
{
    return hooks().signedIn && hooks().signedIn();
}

conf::ConfigStore* SessionContext::config()
{
    return hooks().config ? hooks().config() : nullptr;
}

HvType_Game::GameData* SessionContext::gameRecord(const QString& gameCode)
{
    if (gameCode.isEmpty())
        return nullptr;
    // Without a hook of its own the session shares the library the install code reads.
    return hooks().gameRecord ? hooks().gameRecord(gameCode) : GameRecordSource::find(gameCode);
}

void SessionContext::writeSharedUserData()
{
    if (hooks().writeSharedUserData)
        hooks().writeSharedUserData();
}

void SessionContext::refreshGameMap()
{
    if (hooks().refreshGameMap)
        hooks().refreshGameMap();
}

void SessionContext::refreshPlayLogs()
{
    if (hooks().refreshPlayLogs)
        hooks().refreshPlayLogs();
}

void SessionContext::recordKick(bool showNotice, int reason, const QString& message)
{
    if (hooks().recordKick)
        hooks().recordKick(showNotice, reason, message);
}

QString SessionContext::memberNoText()
{
    const HvType::UserInfo* member = user();
    return member ? QString::number(member->memberInfo().member_no) : QString();
}

HeartbeatServer* SessionContext::heartbeatServer()
{
    return hooks().heartbeatServer ? hooks().heartbeatServer() : nullptr;
}
