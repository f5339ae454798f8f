#include "sessioncheck.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapiuserinfo.h"

#include <QLocalSocket>

#include <utility>

SessionCheck::SessionCheck(Confirm confirm, QObject* parent)
    : QObject(parent)
    , m_confirm(std::move(confirm))
{
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &SessionCheck::ask);
}

void SessionCheck::setPacing(int freshMs, int minGapMs)
{
    m_freshMs = freshMs;
    m_minGapMs = minGapMs;
}

void SessionCheck::check(QLocalSocket* socket)
{
    // A record of a session that has since ended answers nothing.
    if (SessionContext::isSignedIn() && m_confirmed.isValid() && m_confirmed.elapsed() < m_freshMs) {
        m_confirm(QPointer<QLocalSocket>(socket));
        return;
    }
    if (m_waiting.size() >= kMaxWaiting) {
        if (!m_droppedLogged)
            qWarning("SessionCheck   too many session checks wait for one answer: the excess is dropped");
        m_droppedLogged = true;
        return;
    }
    m_waiting.append(QPointer<QLocalSocket>(socket));
    askWhenDue();
}

void SessionCheck::askWhenDue()
{
    if (m_asking || m_due.isActive())
        return;
    const qint64 since = m_lastAsked.isValid() ? m_lastAsked.elapsed() : m_minGapMs;
    m_due.start(int(qMax<qint64>(0, m_minGapMs - since)));
}

void SessionCheck::ask()
{
    m_asking = true;
    m_lastAsked.start();
    const QString token = WebapiCert::Instance().getAccessToken();
    WebapiUserinfo::Instance().getMemberInfoAsync(
        this, [this, token](int code, const QString&) { onAnswer(code, token); });
}

void SessionCheck::onAnswer(int code, const QString& tokenAsked)
{
    if (code == 0) {
        m_confirmed.start();
        confirmAll();
        return;
    }
    // Below zero the reply is the client's own reading of a request that did not get through.
    if (code < 0) {
        giveUp("the platform did not answer");
        return;
    }
    WebapiCert& cert = WebapiCert::Instance();
    const bool replaced = cert.isRenewing() || cert.getAccessToken() != tokenAsked;
    if (!replaced) {
        // The platform refused the very token the client holds: the session was ended elsewhere.
        m_asking = false;
        m_attempts = 0;
        m_waiting.clear();
        CommandFacade::Instance().kickUser(0, QString());
        return;
    }
    if (++m_attempts >= kMaxAttempts) {
        giveUp("the token kept being replaced");
        return;
    }
    if (cert.isRenewing()) {
        connect(&cert, &WebapiCert::renewalFinished, this, &SessionCheck::retry,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    ask();
}

void SessionCheck::retry()
{
    disconnect(&WebapiCert::Instance(), &WebapiCert::renewalFinished, this, &SessionCheck::retry);
    ask();
}

void SessionCheck::confirmAll()
{
    m_asking = false;
    m_attempts = 0;
    m_droppedLogged = false;
    const QList<QPointer<QLocalSocket>> waiting = std::exchange(m_waiting, {});
    for (const QPointer<QLocalSocket>& socket : waiting)
        m_confirm(socket);
}

void SessionCheck::giveUp(const char* why)
{
    qWarning("SessionCheck   the session could not be checked (%s); the member stays signed in", why);
    m_asking = false;
    m_attempts = 0;
    m_waiting.clear();
}
