#include "signinflow.h"

#include "application.h"
#include "client/core/platformurl.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/settings/configstore.h"
#include "client/signin/logindialog.h"
#include "client/signin/otpdialog.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "platform/os/jsontext.h"
#include "platform/os/shareduserdata.h"
#include "signinnotices.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace {

SharedMember sharedMember(const HvType::MemberInfo& member)
{
    return {member.user_id, member.nickname, member.member_no, member.jid, member.birth_dt};
}

QJsonObject quarnPath()
{
    return QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")}};
}

void sendLog(const QString& action, const QJsonObject& info = QJsonObject())
{
    RemoteLog::Instance().sendLog(action, info);
}

void log(const QString& line)
{
    writeTextLog(line);
}

QJsonObject replyObject(const QString& reply)
{
    return JsonText::read(reply.toUtf8()).object();
}

void restoreCursor()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// The code of a sign-in reply, once the wait is over. The reply carries the session's tokens:
// only its code is logged.
int replyCode(const QString& reply, const char* step)
{
    const int code = getResultCode(reply);
    restoreCursor();
    QCoreApplication::processEvents();
    log(QStringLiteral("Application::%1   res=%2").arg(QLatin1String(step)).arg(code));
    return code;
}

void waitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

} // namespace

SignInFlow::SignInFlow(Application& application)
    : m_app(application)
{
}

void SignInFlow::chooseSignInRoad()
{
    if (m_app.m_startup.gameLoginRequested) {
        if (const std::optional<Application::GameLogin> login = Application::parseGameLogin(m_app.m_startup.protocolUrl)) {
            if (!m_app.settleStart())
                return;
            m_app.showSplash();
            emit m_app.signalLoginAuthCode(login->gameNumber, login->memberNo, login->authCode, false);
            return;
        }
        log(QStringLiteral("Application::Application   Refused run request %1")
                .arg(PlatformUrl::forLog(m_app.m_startup.protocolUrl)));
    }
    const conf::ConfigGeneral* general = m_app.m_config->general();
    const bool privatePc = general->connectionType == 0;
    const bool automatic = privatePc && general->saveId && general->autologin;
    const QString id = privatePc && general->saveId ? m_app.m_config->user()->id : QString();
    const QString credential = privatePc && general->autologin ? m_app.m_config->user()->credential : QString();
    if (automatic && !id.isEmpty() && !credential.isEmpty()) {
        if (m_app.settleStart())
            emit m_app.signalLogin(id, credential);
        return;
    }
    m_app.m_signedIn = false;
    m_app.resetForcedOut();
    // The member sees the window at once; what the start decides comes before any input.
    m_app.showLoginDialog(id, credential);
    if (!m_app.settleStart())
        m_app.m_windows.releaseLoginDialog();
}

void SignInFlow::onLoginRequested(const QString& id, const QString& pw)
{
    m_app.showSplash();
    m_app.m_gameDriven = false;
    m_app.m_signedIn = false;
    m_app.resetForcedOut();
    sendLog(QStringLiteral("login.try"), quarnPath());
    m_app.m_config->setUserAccount(id, pw);
    waitCursor();
    WebapiCert::Instance().login(&m_app, "onLoginRes", id, pw, true);
}

void SignInFlow::onOtpRequested(const QString& session, const QString& otp)
{
    m_app.showSplash();
    waitCursor();
    sendLog(QStringLiteral("login.otp"), quarnPath());
    WebapiCert::Instance().loginOTP(&m_app, "onLoginRes", session, otp);
}

void SignInFlow::onLoginAuthCodeRequested(const QString& gameNumber, const QString& memberNo, const QString& authCode,
                                          bool hotSwap)
{
    log(QStringLiteral("Application::signalLoginAuthCode   gameNumber=%1, memberNo=%2, authCode=***, bHotSwap=%3")
            .arg(gameNumber, memberNo, hotSwap ? QStringLiteral("true") : QStringLiteral("false")));
    sendLog(QStringLiteral("client.start"),
            QJsonObject{{QStringLiteral("gameNumber"), gameNumber}, {QStringLiteral("hotSwap"), hotSwap}});
    if (hotSwap) {
        const qint64 current = m_app.m_user ? m_app.m_user->memberInfo().member_no : 0;
        bool ok = false;
        const qulonglong requested = memberNo.toULongLong(&ok, 10);
        if (!ok || qulonglong(current) != requested) {
            m_app.m_gameDriven = false;
            log(QStringLiteral("Application::signalLoginAuthCode   Conflict User, oldMemberNo=%1, new USer=%2")
                    .arg(QString::number(current), memberNo));
            showLinkRefused(Application::tr("Another user logged in.\nRetry after logout."));
            return;
        }
    }
    m_app.m_gameDriven = true;
    m_app.m_handOverGame = hotSwap ? gameNumber : QString();
    // A hot swap leaves the signed-in session as it is until a code of the same member has
    // replaced it; the notice of an earlier forced sign-out stays for the sign-in dialog.
    if (!hotSwap)
        m_app.resetForcedOut();
    sendLog(QStringLiteral("login.try"), quarnPath());
    waitCursor();
    // The link names its member; a code of anyone else signs nobody in.
    WebapiCert::Instance().loginAuthCode(&m_app, hotSwap ? "onLoginAuthCodeRes" : "onLoginRes", authCode,
                                         memberNo.toLongLong());
}

void SignInFlow::onLoginRes(const QString& szRes)
{
    const int code = replyCode(szRes, "onLoginRes");
    if (code != 0) {
        m_app.m_gameDriven = false;
        m_app.m_signedIn = false;
        QWidget* parent = nullptr;
        if (Application::isOTPRequired(szRes, m_app.m_otpSession)) {
            m_app.m_windows.releaseLoginDialog();
            m_app.showOTPDialog(m_app.m_otpSession);
            parent = m_app.otpDialog();
        } else {
            m_app.m_windows.releaseOtpDialog();
            m_app.showLoginDialog(m_app.allowedId(), QString());
            m_app.m_config->setUserAccount(m_app.allowedId(), QString());
            parent = m_app.loginDialog();
        }
        m_app.showLoginFailure(szRes, parent);
        return;
    }
    if (!m_app.m_gameDriven) {
        QString id;
        QString credential;
        m_app.m_config->getUserAccount(id, credential);
        const conf::ConfigGeneral* general = m_app.m_config->general();
        if (!general->saveId)
            id.clear();
        if (!general->autologin)
            credential.clear();
        m_app.m_config->setUserAccount(id, credential);
        m_app.m_config->user()->id = id;
        m_app.m_config->user()->credential = credential;
        m_app.m_config->save(true);
    }
    m_app.m_signedIn = true;
    applyLoginResult(szRes);
    m_app.m_windows.releaseLoginDialog();
    m_app.m_windows.releaseOtpDialog();
    emit m_app.signalLoginSuccess();
}

void SignInFlow::onLoginAuthCodeRes(const QString& szRes)
{
    const int code = replyCode(szRes, "onLoginAuthCodeRes");
    if (code != 0) {
        // Anyone can hand the client a link: a code that fails leaves the member signed in,
        // with the tokens of the session as they were.
        m_app.m_gameDriven = false;
        sendLog(QStringLiteral("login.fail"), QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")},
                                                          {QStringLiteral("error_code"), code}});
        showLinkRefused(Application::tr("The link could not sign in. You are still signed in."));
        return;
    }
    m_app.m_signedIn = true;
    applyLoginResult(szRes);
    m_app.m_windows.releaseLoginDialog();
    // The game handed over for the member already signed in: bring the client to that game.
    QWidget* const window = m_app.m_mainWindow.data();
    if (window && !m_app.m_handOverGame.isEmpty()) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
        QMetaObject::invokeMethod(window, "onShowGamePage", Qt::QueuedConnection, Q_ARG(QString, m_app.m_handOverGame));
    }
}

void SignInFlow::showLinkRefused(const QString& text)
{
    QWidget* parent = m_app.m_mainWindow ? m_app.m_mainWindow.data() : static_cast<QWidget*>(m_app.loginDialog());
    SignInNotices::runBox(Application::tr("Failed to Login."), text, parent, {{1, Application::tr("Confirm")}},
                          Application::tr("Confirm"));
}

QString SignInFlow::applyLoginResult(const QString& reply)
{
    const QJsonObject member =
        replyObject(reply).value(QLatin1String("value")).toObject().value(QLatin1String("member")).toObject();
    const std::string country = member.value(QLatin1String("country_cd")).toString().toStdString();
    // The new record replaces the old one, which goes with it.
    m_app.m_user = HvType::UserInfo::create(country);
    m_app.m_user->parseMemberInfo(reply.toStdString(), false);
    if (m_app.m_gameMap)
        m_app.m_gameMap->setMemberNo(m_app.m_user->memberInfo().member_no);
    writeSharedUserData();
    RemoteLog::Instance().setUser(QByteArray::number(m_app.m_user->memberInfo().member_no));
    sendLog(QStringLiteral("login.success"));
    return QString::fromStdString(m_app.m_user->getNickname());
}

void SignInFlow::writeSharedUserData()
{
    if (m_app.m_sharedUser && m_app.m_user)
        m_app.m_sharedUser->writeMember(sharedMember(m_app.m_user->memberInfo()));
}
