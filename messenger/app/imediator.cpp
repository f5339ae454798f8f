#include "imediator.h"

#include "hvmessenger.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/idlechecker.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengersettings.h"
#include "messenger/core/pakreader.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/core/timer.h"

#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/widgets/packresources.h"
#include "messenger/widgets/popupmanager.h"

#include <QDebug>

namespace HV {
namespace MessengerUI {

namespace {

// Reconnect ticks that found an attempt still running, across the process.
int connectingCounter = 0;

constexpr int kMinWaitSeconds = 10;
constexpr int kWaitSpread = 200;
constexpr int kTriesPerCycle = 6;
constexpr int kCyclesBeforeGivingUp = 2;
constexpr int kStuckTicks = 2;

} // namespace

HomeMinWidget* IMediator::minWidget() const { return m_min.data(); }

HomeExpandWidget* IMediator::expandWidget() const { return m_expand.data(); }

int IMediator::connectingTicks() { return connectingCounter; }

IMediator::IMediator(QObject* parent, HVMessenger* owner)
    : MessengerHub(parent), m_owner(owner), m_random(std::random_device{}())
{
    getMessengerContext()->mediator = this;
    m_record = std::make_unique<SignInRecord>();
    m_renewal = new Timer(this);
    ProfileImgCache::Instance();
    const int pack = PakReader::Instance()->isLoaded() ? 0 : PakReader::Instance()->init();
    m_available = pack == 0;
    if (m_available)
        PackResources::install();
    if (!m_available)
        qCritical() << "[Pak Reader] Init Fail. ErrorCode = " << pack << "; the messenger stays off";
    QLocalConfig::Instance();
    m_bridge = new HVMsgLibInterface(this, this);
    connect(m_bridge, &HVMsgLibInterface::signal_OnConnect, this, &IMediator::slot_OnConnect);
    connect(m_bridge, &HVMsgLibInterface::signal_OnDisConnect, this, &IMediator::slot_OnDisconnect);
    connect(m_bridge, &HVMsgLibInterface::signal_OnDisconnectResult, this, &IMediator::slot_OnDisconnectResult);
    m_idle = std::make_unique<IdleChecker>(kIdleThresholdMs);
    // A member who chose to be offline stays so, idle or back.
    connect(m_idle.get(), &IdleChecker::signal_OnIdle, m_idle.get(), [this] {
        if (m_expand && !chosenOffline())
            m_expand->ChangeMyPresence(HV::Messenger::PRESENCE_AWAY);
    });
    connect(m_idle.get(), &IdleChecker::signal_OnActive, m_idle.get(), [this] {
        if (m_expand && !chosenOffline())
            m_expand->ChangeMyPresence(HV::Messenger::PRESENCE_ONLINE);
    });
    connect(this, &IMediator::signal_requestRenewToken, this, &IMediator::slot_RequestRenewToken);
}

IMediator::~IMediator()
{
    disconnect(this, &IMediator::signal_requestRenewToken, this, &IMediator::slot_RequestRenewToken);
    m_renewal->stop();
    delete m_renewal;
    m_renewal = nullptr;
    // Chat windows end their rooms through the bridge: they close while it still exists.
    PopUpManager::Instance()->closeAllPopUps();
    delete m_bridge;
    m_bridge = nullptr;
    FinWidget();
    m_record.reset(new SignInRecord);
    m_idle.reset();
    ProfileImgCache::saveAndClose();
    if (getMessengerContext()->mediator == this)
        getMessengerContext()->mediator = nullptr;
}

bool IMediator::chosenOffline() const
{
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    return m_connectionState == 2 && login && login->presence == HV::Messenger::PRESENCE_OFFLINE;
}

int IMediator::renewalPeriod(int expireIn) { return std::max(int(expireIn * 0.6), kMinRenewalSeconds); }

bool IMediator::applySignIn(const SignInRecord& record)
{
    if (record.userId != m_record->userId)
        m_renewalFor.clear();  // an open renewal was the former member's
    if (!record.userId.empty() && !record.accessToken.empty() && !record.refreshToken.empty()) {
        *m_record = record;
        if (m_bridge)
            m_bridge->SetPassword(record.accessToken);
        return true;
    }
    // Asked again later only while someone is signed in: a late answer after End must not
    // start renewals for a member who has left.
    if (!m_record->userId.empty()) {
        m_renewal->stop();
        m_renewal->start(kRetrySeconds);
    }
    return false;
}

void IMediator::showLoading(bool show, int state)
{
    if (m_expand)
        m_expand->ShowLoading(show, state);
    if (m_min)
        m_min->ShowLoading(show, state);
}

void IMediator::Start(const std::string& userId, const std::string& accessToken, const std::string& refreshToken,
                      const int& expireIn)
{
    if (!m_available) {
        qCritical() << "messenger is off: its resource pack did not load";
        return;
    }
    SignInRecord record;
    record.host = MessengerSettings::serverHost().toStdString();
    record.userId = userId;
    record.accessToken = accessToken;
    record.refreshToken = refreshToken;
    record.expireIn = expireIn;
    applySignIn(record);
    showLoading(true, m_loadingState);
    if (!m_bridge)
        return;
    m_bridge->DisConnect();
    qDebug() << "messenger host : " << QString::fromStdString(record.host);
    qDebug() << "messenger user : " << QString::fromStdString(userId);
    qDebug() << "messenger token length : " << accessToken.size();
    m_connectionState = 1;
    m_bridge->Connect(record.host, userId, accessToken);
}

void IMediator::slot_OnConnect()
{
    m_connectionState = 2;
    showLoading(false, 0);
    if (m_reconnect) {
        m_reconnect->stop();
        delete m_reconnect;
        m_reconnect = nullptr;
        m_loadingState = 0;
        m_tryCount = 1;
        m_cycleCount = 0;
    }
    m_renewal->stop();
    m_renewal->start(renewalPeriod(m_record->expireIn));
    disconnect(m_renewal, &Timer::signal_trigger, this, &IMediator::slot_RequestRenewToken);
    connect(m_renewal, &Timer::signal_trigger, this, &IMediator::slot_RequestRenewToken);
}

void IMediator::slot_RequestRenewToken()
{
    if (!m_owner || !m_owner->RequestRenewToken)
        return;
    // Handed over in buffers of their own: the host may keep or change what it is given.
    std::string key = MessengerSettings::appKey().toStdString();
    std::string secret = MessengerSettings::appSecret().toStdString();
    std::string refresh = m_record->refreshToken;
    m_renewalFor = m_record->userId;
    m_renewalRefresh = m_record->refreshToken;
    m_owner->RequestRenewToken(key.data(), secret.data(), refresh.data());
}

bool IMediator::applyRenewal(const std::string& accessToken, const std::string& refreshToken, int expireIn)
{
    if (m_renewalFor.empty() || m_renewalFor != m_record->userId || m_renewalRefresh != m_record->refreshToken) {
        qInfo() << "a renewal answer nobody is waiting for was dropped";
        return false;
    }
    m_renewalFor.clear();
    SignInRecord record = *m_record;
    record.accessToken = accessToken;
    record.refreshToken = refreshToken;
    record.expireIn = expireIn;
    return applySignIn(record);
}

int IMediator::drawWait() { return int(m_random() % kWaitSpread) + kMinWaitSeconds; }

void IMediator::slot_OnDisconnect()
{
    m_connectionState = 0;
    showLoading(true, m_loadingState);
    if (m_reconnect || !m_reconnectEnabled || m_record->userId.empty())
        return;
    Start(m_record->userId, m_record->accessToken, m_record->refreshToken, m_record->expireIn);
    m_reconnect = new Timer(this);
    const int wait = drawWait();
    m_reconnect->start(wait);
    qDebug() << "reconnect : try.." << m_tryCount << " wait time : " << wait;
    connect(m_reconnect, &Timer::signal_trigger, this, &IMediator::reconnectStep, Qt::DirectConnection);
}

void IMediator::reconnectStep()
{
    if (m_cycleCount >= kCyclesBeforeGivingUp) {
        m_loadingState = 1;
        showLoading(true, 1);
        qInfo() << "reconnect fail checking....";
        m_tryCount = 1;
        m_cycleCount = 0;
        m_reconnect->stop();
        return;
    }
    if (m_connectionState == 1) {
        if (++connectingCounter > kStuckTicks) {
            m_connectionState = 0;
            connectingCounter = 0;
        }
        return;
    }
    if (++m_tryCount % kTriesPerCycle == 0) {
        m_tryCount = 1;
        ++m_cycleCount;
    }
    const int wait = drawWait();
    qDebug() << "reconnect : try.." << m_tryCount << " wait time : " << wait;
    m_reconnect->stop();
    Start(m_record->userId, m_record->accessToken, m_record->refreshToken, m_record->expireIn);
    m_reconnect->start(wait);
}

void IMediator::slot_OnDisconnectResult(const std::string& result)
{
    // The minimised home panel reacts to the reason (a sign-in elsewhere).
    Q_UNUSED(result)
}

void IMediator::onDuplicateLogin()
{
    m_reconnectEnabled = false;
    delete m_reconnect;
    m_reconnect = nullptr;
    if (m_owner && m_owner->DuplicateLogin)
        m_owner->DuplicateLogin();
}

void IMediator::End()
{
    m_renewal->stop();
    if (m_panelFixed) {
        m_panelLock = false;
        if (m_owner && m_owner->NotifyPanelFixed)
            m_owner->NotifyPanelFixed(false);
        m_panelFixed = false;
    }
    // A signed-out member is never reconnected: no pending attempt, no tokens kept.
    delete m_reconnect;
    m_reconnect = nullptr;
    *m_record = SignInRecord();
    m_renewalFor.clear();
    if (m_bridge)
        m_bridge->DisConnect();
    PopUpManager::Instance()->closeAllPopUps();
    FinWidget();
    m_connectionState = 0;
}

void IMediator::FinWidget()
{
    qDebug() << "IMediator::FinWidget()";
    delete m_min.data();
    m_min = nullptr;
    delete m_expand.data();
    m_expand = nullptr;
}

void IMediator::SetParentWidget(QWidget* minParent, QWidget* expandParent)
{
    FinWidget();
    m_min = new HomeMinWidget(minParent, m_bridge);
    m_min->mediator = this;
    m_min->setVisible(!(minParent && minParent->isHidden()));
    m_expand = new HomeExpandWidget(expandParent, m_bridge);
    m_expand->setVisible(!(expandParent && expandParent->isHidden()));
    m_expand->mediator = this;
}

void IMediator::SetParentWidgetReSize(QSize& minSize, QSize& expandSize)
{
    if (m_min)
        m_min->resize(minSize);
    if (m_expand)
        m_expand->resize(expandSize);
}

void IMediator::GetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& out) const
{
    if (m_expand && &out != &m_expand->shortMsgList)
        out = m_expand->shortMsgList;
}

void IMediator::SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list)
{
    if (m_expand && &list != &m_expand->shortMsgList)
        m_expand->shortMsgList = list;
}

void IMediator::issuePanelFixed(bool fixed)
{
    if (m_owner && m_owner->NotifyPanelFixed)
        m_owner->NotifyPanelFixed(fixed);
    m_panelFixed = fixed;
}

void IMediator::setPanelFixed(bool fixed, bool lock)
{
    if (lock) {
        m_panelLock = fixed;
        issuePanelFixed(fixed);
    } else if (!m_panelLock) {
        issuePanelFixed(fixed);
    }
}

void IMediator::pushData(const char* text, int length)
{
    if (!m_owner || !m_owner->pushData) {
        qInfo() << "[execption] null pointer pushData fuction!";
        return;
    }
    m_owner->pushData(text, length);
}

void IMediator::requestSubscript(const char* id, int idLength, const char* nickname, int nicknameLength,
                                 long long requestTime)
{
    if (!m_owner || !m_owner->RequestSubscript) {
        qInfo() << "[execption] null pointer RequestSubscript fuction!";
        return;
    }
    m_owner->RequestSubscript(id, idLength, nickname, nicknameLength, requestTime);
}

void IMediator::requestSubscriptAck(const char* id, int idLength, bool accepted)
{
    if (!m_owner || !m_owner->RequestSubscriptAck) {
        qInfo() << "[execption] null pointer RequestSubscriptAck fuction!";
        return;
    }
    m_owner->RequestSubscriptAck(id, idLength, accepted);
}

void IMediator::requestMemberInfo()
{
    if (m_owner && m_owner->RequestMemberInfo)
        m_owner->RequestMemberInfo();
}

void IMediator::requestGameInfo(std::map<int, GameInfo*>* games)
{
    if (m_owner && m_owner->RequestGameInfo)
        m_owner->RequestGameInfo(games);
}

} // namespace MessengerUI
} // namespace HV
