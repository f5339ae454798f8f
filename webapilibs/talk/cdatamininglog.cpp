#include "cdatamininglog.h"

#include "qrestmgr.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QNetworkReply>

#include <cstdarg>

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QJsonValue groupValue(const QStringList& texts)
{
    if (texts.size() == 1)
        return texts.first();
    return QJsonArray::fromStringList(texts);
}

} // namespace

CDataMiningLog::CDataMiningLog(const QString& collectorBase, QObject* parent)
    : ILogController(parent), m_collectorUrl(collectorBase + "/quarngames")
{
}

void CDataMiningLog::SetLogInfo(DMLogInfo& info)
{
    m_info = info;
}

QString CDataMiningLog::GetLocalIp()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

QJsonObject CDataMiningLog::takeRecord(const std::string& actionCode, const std::string& ext)
{
    QJsonObject record;
    record.insert("log_type", fromUtf8(m_info.logType));
    record.insert("deviceid", fromUtf8(m_info.deviceId));
    record.insert("user", fromUtf8(m_info.user));
    record.insert("ip", GetLocalIp());
    record.insert("access_token", fromUtf8(m_info.accessToken));
    record.insert("msg_ver", fromUtf8(m_info.messageVersion));
    record.insert("os", fromUtf8(m_info.os));
    record.insert("graphic", fromUtf8(m_info.graphic));
    record.insert("memory", fromUtf8(m_info.memory));
    record.insert("action_code", fromUtf8(actionCode));
    record.insert("action_time", QDateTime::currentDateTimeUtc().toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    record.insert("ext", fromUtf8(ext));

    for (auto group = m_extra.cbegin(); group != m_extra.cend(); ++group) {
        if (group.value().isEmpty())
            continue;
        QJsonObject values;
        for (auto name = group.value().cbegin(); name != group.value().cend(); ++name)
            values.insert(name.key(), groupValue(name.value()));
        record.insert(group.key(), values);
    }
    m_extra.clear();
    return record;
}

void CDataMiningLog::SendLog(std::string actionCode, std::string, std::string ext, bool async)
{
    const QByteArray json = QJsonDocument(takeRecord(actionCode, ext)).toJson();
    QRestMgr helper;
    const QMap<QString, QString> params{{"data", QString::fromUtf8(json)}};
    if (async)
        helper.SendRequest(m_collectorUrl, params, QRestMgr::Json, false, kPort, true, this,
                           SLOT(slot_receive_complete(QNetworkReply*)));
    else
        helper.SendRequest(m_collectorUrl, params, QRestMgr::Json, false, kPort, true, nullptr, nullptr);
}

void CDataMiningLog::AddExtraInfo(QString group, QString name, int count, ...)
{
    QStringList texts;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const char* text = va_arg(args, const char*);
        texts << (text ? QString::fromUtf8(text) : QString());
    }
    va_end(args);
    m_extra[group][name] += texts;
}

void CDataMiningLog::slot_receive_complete(QNetworkReply* reply)
{
    if (reply)
        reply->readAll();
}
