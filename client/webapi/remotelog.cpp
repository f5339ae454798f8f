#include "remotelog.h"

#include "applicationnetwork.h"
#include "environment.h"
#include "qrestmgr.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>

namespace {

constexpr int kTimeoutMs = 5000;
constexpr int kDefaultPort = 80;

struct CodeSource
{
    QMutex mutex;
    std::function<int()> read;
};

CodeSource& codeSource()
{
    static CodeSource source;
    return source;
}

// The collector and the echo service are plain HTTP on port 80 unless their address says otherwise.
int portOf(const QString& address)
{
    return QUrl(address).port(kDefaultPort);
}

} // namespace

RemoteLog& RemoteLog::Instance()
{
    static RemoteLog instance;
    return instance;
}

RemoteLog::RemoteLog() = default;
RemoteLog::~RemoteLog() = default;

void RemoteLog::Deleter::operator()(QRestMgr* restMgr) const
{
    if (QCoreApplication::instance())
        restMgr->deleteLater();
    else
        delete restMgr;
}

void RemoteLog::setUser(const QByteArray& memberNo)
{
    m_user = QString::fromLatin1(memberNo);
}

void RemoteLog::sendLog(const QString& actionCode, const QJsonObject& actionInfo)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application || !applicationNetworkManager())
        return;
    const QDateTime when = QDateTime::currentDateTime();
    if (QThread::currentThread() == application->thread()) {
        requestLog(actionCode, actionInfo, when);
        return;
    }
    // Records from worker threads (the download engine's callbacks) are sent by the GUI thread,
    // which alone touches the member, the address cache and the request helper.
    QMetaObject::invokeMethod(
        application, [this, actionCode, actionInfo, when] { requestLog(actionCode, actionInfo, when); },
        Qt::QueuedConnection);
}

QJsonObject RemoteLog::makeRecord(const QString& user, const QString& ip, const QDateTime& when,
                                  const QString& actionCode, const QJsonObject& actionInfo,
                                  const QString& environment)
{
    QJsonObject record;
    record.insert(QStringLiteral("log_type"), QStringLiteral("client"));
    record.insert(QStringLiteral("deviceid"), QString());
    record.insert(QStringLiteral("user"), user);
    record.insert(QStringLiteral("ip"), ip);
    record.insert(QStringLiteral("action_time"), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    record.insert(QStringLiteral("action_code"), actionCode);
    record.insert(QStringLiteral("client_ver"), QStringLiteral("v0.0"));
    record.insert(QStringLiteral("client_os"), QString());
    record.insert(QStringLiteral("graphic"), QString());
    record.insert(QStringLiteral("memory"), QString());
    record.insert(QStringLiteral("environment"), environment);
    if (!actionInfo.isEmpty())
        record.insert(QStringLiteral("action_info"), actionInfo);
    return record;
}

QRestMgr& RemoteLog::restMgr()
{
    if (!m_restMgr)
        m_restMgr.reset(new QRestMgr);
    return *m_restMgr;
}

void RemoteLog::requestLog(const QString& actionCode, const QJsonObject& actionInfo, const QDateTime& when)
{
    const QJsonObject record = makeRecord(m_user, getPublicIp(), when, actionCode, actionInfo, getEnvironmentName());
    const QString text = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    const QString collector = serviceEnvironment().usageLogUrl;
    restMgr().httpRequestAsync(collector, {{QStringLiteral("log"), text}}, nullptr, nullptr, QRestMgr::Form, false,
                               portOf(collector), false, kTimeoutMs);
}

QString RemoteLog::getPublicIp()
{
    if (m_ipLookedUp)
        return m_ip;
    // One lookup per run: it blocks the GUI thread, so a missing echo service must not cost
    // that wait again on every record. Only an address is kept, never an error text.
    m_ipLookedUp = true;
    const QString echo = serviceEnvironment().publicIpUrl;
    const QString answer = restMgr().httpRequest(echo, {}, QRestMgr::Form, true, portOf(echo), false, kTimeoutMs).trimmed();
    if (!QHostAddress(answer).isNull())
        m_ip = answer;
    return m_ip;
}

QString getEnvironmentName()
{
    CodeSource& source = codeSource();
    const QMutexLocker lock(&source.mutex);
    const int code = source.read ? source.read() : environmentCode(initialisedEnvironmentName());
    return environmentShortName(code);
}

void setEnvironmentCodeSource(std::function<int()> read)
{
    CodeSource& source = codeSource();
    const QMutexLocker lock(&source.mutex);
    source.read = std::move(read);
}
