#include "webapicommon.h"

#include "applicationnetwork.h"
#include "platform/os/jsontext.h"
#include "serviceenvironment.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

constexpr int kPublicIpAttempts = 2;
constexpr int kPublicIpTimeoutMs = 3000;

bool parseObject(const QByteArray& text, QJsonObject& object)
{
    QJsonParseError error;
    const QJsonDocument document = JsonText::read(text, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    object = document.object();
    return true;
}

int numberToCode(double number)
{
    if (number != number)
        return -1;
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(number);
}

QJsonValue codeValue(const QJsonObject& object)
{
    if (object.contains(QLatin1String("result")))
        return object.value(QLatin1String("result"));
    if (object.contains(QLatin1String("return_code")))
        return object.value(QLatin1String("return_code"));
    return QJsonValue(QJsonValue::Undefined);
}

struct IpCache
{
    QMutex mutex;
    QString address;
};

IpCache& publicIpCache()
{
    static IpCache cache;
    return cache;
}

IpCache& clientIpCache()
{
    static IpCache cache;
    return cache;
}

// Returns true when the attempt got an answer or failed for good; false to try again.
bool askEchoOnce(QNetworkAccessManager& manager, QString& address)
{
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(serviceEnvironment().publicIpUrl)));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &deadline, &QTimer::stop);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(kPublicIpTimeoutMs);
    if (reply->isRunning())
        loop.exec();

    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        address = QString::fromUtf8(reply->readAll()).trimmed();
    reply->close();
    reply->deleteLater();
    return error != QNetworkReply::OperationCanceledError && error != QNetworkReply::TimeoutError;
}

QString lookUpPublicIp()
{
    // The application's manager serves only its own thread; other threads use their own.
    QNetworkAccessManager* shared = applicationNetworkManager();
    std::unique_ptr<QNetworkAccessManager> own;
    if (!shared || shared->thread() != QThread::currentThread()) {
        own = std::make_unique<QNetworkAccessManager>();
        shared = own.get();
    }
    QString address;
    for (int attempt = 0; attempt < kPublicIpAttempts; ++attempt) {
        if (askEchoOnce(*shared, address))
            break;
    }
    return address;
}

} // namespace

int getResultCode(const QString& reply)
{
    QJsonObject object;
    if (!parseObject(reply.toUtf8(), object))
        return -1;
    const QJsonValue value = codeValue(object);
    if (value.isString())
        return value.toString().toInt();
    if (value.isDouble())
        return numberToCode(value.toDouble());
    return -1;
}

int getReplyMessage(const std::string& reply, std::string& message)
{
    const QString text = QString::fromStdString(reply);
    if (isNetworkErrorText(text))
        return -10;
    QJsonObject object;
    if (!parseObject(text.toUtf8(), object))
        return -1;

    // A code sent as a number is as much a failure as the same code sent as text.
    int code = 0;
    const QJsonValue value = codeValue(object);
    if (value.isString())
        code = value.toString().toInt();
    else if (value.isDouble())
        code = numberToCode(value.toDouble());

    if (object.contains(QLatin1String("message")))
        message = object.value(QLatin1String("message")).toVariant().toString().toStdString();
    else if (object.contains(QLatin1String("return_message")))
        message = object.value(QLatin1String("return_message")).toVariant().toString().toStdString();
    return code;
}

bool isNetworkErrorText(const QString& text)
{
    static const QRegularExpression hostNotFound(QRegularExpression::anchoredPattern(QStringLiteral("Host .* not found")),
                                                 QRegularExpression::DotMatchesEverythingOption);
    if (hostNotFound.match(text).hasMatch() || isUnverifiedServerText(text))
        return true;
    for (const char* marker : {"Socket operation timed out", "Operation canceled", "Host unreachable"}) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

const char* const kUnverifiedServerText = "The server could not be verified";

bool isUnverifiedServerText(const QString& text)
{
    return text.startsWith(QLatin1String(kUnverifiedServerText));
}

QString getPublicIp()
{
    IpCache& cache = publicIpCache();
    {
        const QMutexLocker lock(&cache.mutex);
        if (!cache.address.isEmpty())
            return cache.address;
    }
    // Not under the lock: the lookup spins an event loop that may call back in here.
    const QString address = lookUpPublicIp();
    const QMutexLocker lock(&cache.mutex);
    if (cache.address.isEmpty())
        cache.address = address;
    return cache.address;
}

QString getClientIp()
{
    IpCache& cache = clientIpCache();
    {
        const QMutexLocker lock(&cache.mutex);
        if (!cache.address.isEmpty())
            return cache.address;
    }
    const QString address = getPublicIp();
    const QMutexLocker lock(&cache.mutex);
    if (cache.address.isEmpty())
        cache.address = address;
    return cache.address;
}

void forgetPublicIp()
{
    for (IpCache* cache : {&publicIpCache(), &clientIpCache()}) {
        const QMutexLocker lock(&cache->mutex);
        cache->address.clear();
    }
}

QString getDeviceId()
{
    const QByteArray identity = QSysInfo::machineUniqueId();
    if (identity.isEmpty())
        return {};
    // Folded to the 32 bits of a volume serial, the size the machine-bound key was made for.
    quint32 folded = 0;
    for (int i = 0; i < identity.size(); ++i)
        folded ^= quint32(quint8(identity[i])) << (8 * (i % 4));
    return QString::number(folded, 16).toUpper();
}
