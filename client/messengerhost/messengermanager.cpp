#include "messengermanager.h"

#include "messengeradapter.h"

#include "platform/os/moduleloader.h"
#include "client/records/gamedata.h"
#include "client/records/gameimageinfo.h"
#include "client/records/userinfo.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/hub/pushinterpreter.h"

#include <QDateTime>

#include <array>
#include <cstring>

namespace HV {
namespace MessengerUI {

namespace {

constexpr int kTokenBuffer = 1024;
constexpr int kDefaultExpiry = 3599;

QString utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

MessengerManager::MessengerManager(Host host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    createMessenger();
}

MessengerManager::~MessengerManager()
{
    end();
    releaseMessenger();
}

void MessengerManager::createMessenger()
{
    releaseMessenger();
    m_messenger = m_host.library ? m_host.library() : nullptr;
    if (!m_messenger)
        return;
    if (!m_host.language.isEmpty())
        m_messenger->setLanguage(m_host.language.toStdString());
    using namespace std::placeholders;
    MessengerHostCalls calls;
    calls.pushData = std::bind(&MessengerManager::onPushData, this, _1, _2);
    calls.requestSubscript = std::bind(&MessengerManager::onRequestSubscript, this, _1, _2, _3, _4, _5);
    calls.requestSubscriptAck = std::bind(&MessengerManager::onRequestSubscriptAck, this, _1, _2, _3);
    calls.requestMemberInfo = std::bind(&MessengerManager::onRequestMemberInfo, this);
    calls.duplicateLogin = std::bind(&MessengerManager::onDuplicateLogin, this);
    calls.requestRenewToken = std::bind(&MessengerManager::onRequestAuthToken, this, _1, _2, _3);
    calls.requestGameInfo = std::bind(&MessengerManager::onRequestGameInfo, this, _1);
    m_messenger->setHostCalls(std::move(calls));
}

void MessengerManager::releaseMessenger()
{
    if (!m_messenger)
        return;
    // Whoever else still holds the facade can no longer reach this manager.
    m_messenger->setHostCalls({});
    if (MessengerAdapter::Instance().bridge() == m_messenger->bridge())
        MessengerAdapter::Instance().setBridge(nullptr);
    m_messenger.reset();
}

void MessengerManager::setParentWidgets(QWidget* first, QWidget* second)
{
    if (m_messenger)
        m_messenger->setParentWidgets(first, second);
}

void MessengerManager::start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
                             int* expiresIn)
{
    if (!m_messenger)
        return;
    MessengerAdapter& adapter = MessengerAdapter::Instance();
    adapter.setGameServerSource(m_host.gameServer);
    adapter.setBridge(m_messenger->bridge());
    CommandFacade::Instance().setConfigUpdateHandler([this] { responseConfigUpdate(); });
    m_messenger->start(jid, accessToken, refreshToken, expiresIn ? *expiresIn : 0);
}

void MessengerManager::end()
{
    CommandFacade::Instance().setConfigUpdateHandler({});
    MessengerAdapter::Instance().dropGames();
    if (m_messenger)
        m_messenger->end();
}

void MessengerManager::responseUpdateGameInfo()
{
    if (m_messenger)
        m_messenger->responseUpdateGameInfo();
}

void MessengerManager::responseSubscript(const QString& memberId, bool accepted)
{
    if (m_messenger)
        m_messenger->responseSubscript(memberId.toStdString(), accepted);
}

void MessengerManager::responseConfigUpdate()
{
    if (m_messenger)
        m_messenger->responseConfigUpdate();
}

void MessengerManager::SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list)
{
    if (m_messenger)
        m_messenger->setShortMsg(list);
}

MessengerBridge* MessengerManager::bridge() const
{
    return m_messenger ? m_messenger->bridge() : nullptr;
}

void MessengerManager::onPushData(const char* text, int)
{
    // The messenger hands over only what came on its push channel from the server; the
    // interpreter runs nothing but its own list of notices.
    PushInterpreter::Instance().parsingRun(utf8(text));
}

void MessengerManager::onRequestSubscript(const char* senderId, int, const char* message, int, long long time)
{
    CommandFacade::Instance().onMessengerNotify(utf8(senderId), utf8(message), time);
}

void MessengerManager::onRequestSubscriptAck(const char* text, int, bool)
{
    CommandFacade::Instance().onMessengerConfigNoti(utf8(text));
}

void MessengerManager::onDuplicateLogin()
{
    if (m_host.duplicateLogin)
        m_host.duplicateLogin();
}

void MessengerManager::onRequestMemberInfo()
{
    HvType::UserInfo* user = m_host.user ? m_host.user() : nullptr;
    if (!user || !m_messenger)
        return;
    std::string userId = user->getUserId();
    std::string jid = user->getJid();
    m_messenger->responseMemberInfo(user->memberInfo().member_no, userId.data(), jid.data());
}

std::unique_ptr<MessengerLibrary> MessengerManager::loadLibrary(const QString& programFolder, QString* error)
{
    MessengerModule* const module = ModuleLoader::object<MessengerModule>(
        QLatin1String(kMessengerModule), kMessengerModuleEntry, kMessengerModuleVersion, error);
    if (!module)
        return nullptr;
    module->setProgramFolder(programFolder);
    return module->create();
}

bool MessengerManager::copyToken(const QByteArray& token, char* buffer, int size)
{
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    if (token.size() >= size)
        return false;
    std::memcpy(buffer, token.constData(), static_cast<std::size_t>(token.size()));
    return true;
}

void MessengerManager::onRequestAuthToken(char* appKey, char* appSecret, char* refreshToken)
{
    std::array<char, kTokenBuffer> access{};
    std::array<char, kTokenBuffer> refresh{};
    IpcTokenSet tokens;
    int result = CommandFacade::Instance().parseAuthTokenRes(utf8(appKey), utf8(appSecret), utf8(refreshToken), tokens);
    int expiry = kDefaultExpiry;
    if (result == 0) {
        if (!copyToken(tokens.accessToken, access.data(), kTokenBuffer)
            || !copyToken(tokens.refreshToken, refresh.data(), kTokenBuffer)) {
            access.fill(0);
            refresh.fill(0);
            result = -1;
        } else {
            expiry = tokens.lifetime;
        }
    }
    if (m_messenger)
        m_messenger->responseAuthToken(access.data(), refresh.data(), expiry, result);
}

void MessengerManager::fillGameInfo(const QMap<QString, HvType_Game::GameData*>& games, std::map<int, GameInfo*>& out)
{
    for (auto it = games.cbegin(); it != games.cend(); ++it) {
        const HvType_Game::GameData* game = it.value();
        if (!game)
            continue;
        const int number = game->gameCode().toInt(nullptr, 10);
        QByteArray address;
        for (const HvType_Game::GameImageInfo& image : game->images()) {
            if (image.imageType == QLatin1String("GAME_WEB_ICON")) {
                address = image.url.toUtf8();
                break;
            }
        }
        // The record holds 255 bytes and the terminator; a longer address would be a wrong one.
        if (address.isEmpty() || address.size() >= int(sizeof(GameInfo::iconUrl)) || out.count(number))
            continue;
        auto info = std::make_unique<GameInfo>();
        info->gameNo = number;
        std::memcpy(info->iconUrl, address.constData(), static_cast<std::size_t>(address.size()));
        info->iconUrlLength = address.size();
        out.emplace(number, info.release()); // the messenger owns the records it asked for
    }
}

void MessengerManager::onRequestGameInfo(std::map<int, GameInfo*>* games)
{
    if (games && m_host.games)
        fillGameInfo(m_host.games(), *games);
}

} // namespace MessengerUI
} // namespace HV
