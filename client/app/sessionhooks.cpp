#include "sessionhooks.h"

#include "application.h"
#include "client/records/gamemap.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/webapi/webapigame.h"
#include "client/webapi/webapimemo.h"
#include "launcherhooks.h"
#include "localservers.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// The memo store asks for the memo kinds from its loader thread, so it reads a copy that the
// GUI thread replaces whenever the settings may have changed, never the settings themselves.
struct MemoKindsSnapshot
{
    QMutex lock;
    MemoKindSettings kinds;
};

MemoKindsSnapshot& memoKinds()
{
    static MemoKindsSnapshot snapshot;
    return snapshot;
}

MemoKindSettings currentMemoKinds()
{
    MemoKindsSnapshot& snapshot = memoKinds();
    QMutexLocker lock(&snapshot.lock);
    return snapshot.kinds;
}

} // namespace

void SessionHooks::publishNotificationSettings(const conf::ConfigStore* config)
{
    if (!config)
        return;
    const conf::ConfigNoti* noti = config->noti();
    MemoKindSettings kinds;
    kinds.notiFollow = noti->notiFollow;
    kinds.notiComment = noti->notiComment;
    kinds.notiFriendRequestIsAccepted = noti->notiFriendRequestIsAccepted;
    kinds.notiLike = noti->notiLike;
    kinds.notiSharePost = noti->notiSharePost;
    kinds.notiPostTag = noti->notiPostTag;
    kinds.notiReplyTag = noti->notiReplyTag;
    kinds.notiUnreadMessage = noti->notiUnreadMessage;
    MemoKindsSnapshot& snapshot = memoKinds();
    QMutexLocker lock(&snapshot.lock);
    snapshot.kinds = kinds;
}

void SessionHooks::install(StartupValues& startup, const conf::ConfigStore* config)
{
    publishNotificationSettings(config);
    WebapiMemo::setSettingsProvider(&currentMemoKinds);
    ConfigStoreSource::setProvider(&Application::getConfig);
    GameRecordSource::setProvider(&Application::getGameMap);
    SessionContext::Hooks hooks;
    hooks.user = &Application::getUserInfo;
    hooks.signedIn = [] { return Application::Instance() && Application::Instance()->isSignedIn(); };
    hooks.config = &Application::getConfig;
    hooks.gameRecord = [](const QString& gameCode) { return Application::getGameMap().value(gameCode, nullptr); };
    hooks.writeSharedUserData = [] {
        if (Application* application = Application::Instance())
            application->m_signIn.writeSharedUserData();
    };
    hooks.refreshGameMap = [] {
        if (Application* application = Application::Instance())
            application->loadGameMap();
    };
    hooks.refreshPlayLogs = [] {
        QString logs;
        Application* application = Application::Instance();
        if (application && application->gameMap()
            && WebapiGame::Instance().getGameLogs(SessionContext::memberNoText(), logs) == 0)
            application->onGameLogRes(logs);
    };
    hooks.recordKick = [](bool showNotice, int reason, const QString& message) {
        if (Application* application = Application::Instance())
            application->recordKick(showNotice, reason, message);
    };
    hooks.heartbeatServer = []() -> HeartbeatServer* {
        Application* application = Application::Instance();
        return application ? application->localServers().heartbeatServer() : nullptr;
    };
    SessionContext::install(std::move(hooks));
    LauncherHooks::install(startup);
}

void SessionHooks::remove()
{
    LauncherHooks::remove();
    SessionContext::reset();
    GameRecordSource::setProvider({});
    ConfigStoreSource::setProvider({});
    WebapiMemo::setSettingsProvider({});
    GameLibrarySource::setGameMap(nullptr);
}
