#pragma once

#include "messenger/core/gameinfo.h"
#include "messenger/core/messengerhub.h"
#include "messenger/core/signinrecord.h"

#include "platform/messengerlib/messengertypes.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>

class IdleChecker;

namespace HV {
namespace MessengerUI {

class HVMessenger;
class HVMsgLibInterface;
class HomeMinWidget;
class HomeExpandWidget;
class Timer;

// The hub of the messenger library: brings up its services, keeps the sign-in record, connects
// with the client's token, asks the host for a new token before the old one runs out,
// reconnects after a loss on a randomised schedule, gives up after two cycles, and stops for
// good when the account signs in elsewhere.
class IMediator : public MessengerHub
{
    Q_OBJECT

public:
    static constexpr int kRetrySeconds = 10;
    // The shortest renewal period: a token lifetime of a few seconds must not flood the host.
    static constexpr int kMinRenewalSeconds = 10;
    static constexpr quint32 kIdleThresholdMs = 900000;

    IMediator(QObject* parent, HVMessenger* owner);
    ~IMediator() override;

    void Start(const std::string& userId, const std::string& accessToken, const std::string& refreshToken,
               const int& expireIn);
    void End();
    bool applySignIn(const SignInRecord& record);
    // The host's answer to our renewal request: taken only while that request is open and for
    // the member who made it (the host may answer late, from a nested event loop, after the
    // member signed out or another signed in); false when dropped or refused.
    bool applyRenewal(const std::string& accessToken, const std::string& refreshToken, int expireIn);
    void onDuplicateLogin() override;

    void SetParentWidget(QWidget* minParent, QWidget* expandParent);
    void SetParentWidgetReSize(QSize& minSize, QSize& expandSize);
    void FinWidget();
    void GetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& out) const;
    void SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list);

    void setPanelFixed(bool fixed, bool lock) override;
    void pushData(const char* text, int length) override;
    void requestSubscript(const char* id, int idLength, const char* nickname, int nicknameLength,
                          long long requestTime) override;
    void requestSubscriptAck(const char* id, int idLength, bool accepted) override;
    void requestMemberInfo();
    void requestGameInfo(std::map<int, GameInfo*>* games) override;

    HVMsgLibInterface* bridge() const { return m_bridge; }
    const SignInRecord& signInRecord() const override { return *m_record; }
    HomeMinWidget* minWidget() const;
    HomeExpandWidget* expandWidget() const;
    IdleChecker* idleChecker() const { return m_idle.get(); }
    Timer* renewalTimer() const { return m_renewal; }
    Timer* reconnectTimer() const { return m_reconnect; }
    bool isAvailable() const { return m_available; }
    int connectionState() const { return m_connectionState; }
    int loadingState() const { return m_loadingState; }
    int tryCount() const { return m_tryCount; }
    int cycleCount() const { return m_cycleCount; }
    bool reconnectEnabled() const { return m_reconnectEnabled; }
    bool isPanelFixed() const { return m_panelFixed; }

    // The renewal period for a token lifetime: 0.6 of it in whole seconds, at least the minimum.
    static int renewalPeriod(int expireIn);
    // The random generator of the reconnect waits; tests give it a known seed.
    void seedReconnectWaits(unsigned int seed) { m_random.seed(seed); }
    static int connectingTicks();

signals:
    void signal_requestRenewToken();

public slots:
    void slot_OnConnect();
    void slot_OnDisconnect();
    void slot_OnDisconnectResult(const std::string& result);
    void slot_RequestRenewToken();

private:
    void reconnectStep();
    int drawWait();
    void showLoading(bool show, int state);
    // Signed in with the own presence the member set to offline.
    bool chosenOffline() const;
    void issuePanelFixed(bool fixed);

    HVMessenger* m_owner;
    std::unique_ptr<SignInRecord> m_record;
    // Who asked for the open renewal, and with which refresh token; empty while none is open.
    std::string m_renewalFor;
    std::string m_renewalRefresh;
    HVMsgLibInterface* m_bridge = nullptr;
    // The panels live inside the host's widgets, which may go first.
    QPointer<HomeMinWidget> m_min;
    QPointer<HomeExpandWidget> m_expand;
    std::unique_ptr<IdleChecker> m_idle;
    Timer* m_reconnect = nullptr;
    int m_loadingState = 0;
    int m_tryCount = 0;
    int m_cycleCount = 1;
    bool m_reconnectEnabled = true;
    bool m_panelLock = false;
    bool m_panelFixed = false;
    Timer* m_renewal = nullptr;
    int m_connectionState = 0;
    bool m_available = false;
    std::mt19937 m_random;
};

} // namespace MessengerUI
} // namespace HV
