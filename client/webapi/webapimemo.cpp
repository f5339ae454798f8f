#include "webapimemo.h"

#include "qrestmgr.h"
#include "serviceenvironment.h"
#include "webapiaccesstoken.h"
#include "webapicommon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>

namespace {

QMutex& providerMutex()
{
    static QMutex mutex;
    return mutex;
}

WebapiMemo::SettingsProvider& provider()
{
    static WebapiMemo::SettingsProvider settings;
    return settings;
}

MemoKindSettings currentSettings()
{
    QMutexLocker lock(&providerMutex());
    return provider() ? provider()() : MemoKindSettings();
}

QVariantMap baseParams()
{
    return {{"access_token", currentAccessToken()}, {"encrypt_type", 1}};
}

QJsonValue jsonOf(const QVariant& value)
{
    switch (static_cast<QMetaType::Type>(value.type())) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Int: return value.toInt();
    case QMetaType::UInt: return double(value.toUInt());
    case QMetaType::LongLong: return double(value.toLongLong());
    case QMetaType::ULongLong: return double(value.toULongLong());
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QStringList: return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::QVariantList: {
        QJsonArray numbers;
        for (const QVariant& element : value.toList())
            numbers.append(element.toInt());
        return numbers;
    }
    default: return QJsonValue(QJsonValue::Undefined);
    }
}

} // namespace

void WebapiMemo::setSettingsProvider(SettingsProvider settingsProvider)
{
    QMutexLocker lock(&providerMutex());
    provider() = std::move(settingsProvider);
}

QString WebapiMemo::memoFilterFor(const MemoKindSettings& settings)
{
    return settings.notiUnreadMessage ? QStringLiteral("2") : QString();
}

QString WebapiMemo::memoTypesFor(const MemoKindSettings& s)
{
    QStringList kinds;
    const std::pair<bool, const char*> table[] = {
        {s.notiFollow, "1"},   {s.notiComment, "6"},   {s.notiFriendRequestIsAccepted, "13"},
        {s.notiLike, "14"},    {s.notiSharePost, "15"}, {true, "16"},
        {s.notiPostTag, "17"}, {s.notiReplyTag, "18"},
    };
    for (const auto& [on, kind] : table) {
        if (on)
            kinds << QLatin1String(kind);
    }
    return kinds.join(QLatin1Char(','));
}

QString WebapiMemo::getMemoFilter() const
{
    return memoFilterFor(currentSettings());
}

QString WebapiMemo::getMemoTypes() const
{
    return memoTypesFor(currentSettings());
}

QVariantList WebapiMemo::memoTypesArray(const QString& kinds)
{
    QVariantList numbers;
    for (const QString& part : kinds.split(QLatin1Char(','))) {
        bool ok = false;
        const int kind = part.toInt(&ok, 10);
        numbers << (ok ? kind : 0);
    }
    return numbers;
}

QString WebapiMemo::variantMapToJson(const QVariantMap& params)
{
    QJsonObject object;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QJsonValue value = jsonOf(it.value());
        if (!value.isUndefined())
            object.insert(it.key(), value);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString WebapiMemo::requestMemo(const QString& url, const QVariantMap& params, bool isGet)
{
    const bool https = url.left(5).compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QRestMgr rest;
    return rest.httpRequest(url, {{"value", variantMapToJson(params)}}, QRestMgr::Form, isGet,
                            serviceEnvironment().memoApiPort, https, kTimeoutMs);
}

int WebapiMemo::finish(const QString& replyText, std::string& reply) const
{
    reply = replyText.toStdString();
    std::string message;
    return getReplyMessage(reply, message);
}

int WebapiMemo::getMemoCount(quint64 targetMemberNo, const QString& kinds, std::string& reply)
{
    QVariantMap params = baseParams();
    params.insert("tg_id", QString::number(targetMemberNo));
    params.insert("memo_types", memoTypesArray(kinds));
    return finish(requestMemo(serviceEnvironment().memoCountUrl, params, true), reply);
}

int WebapiMemo::getMemoList(quint64 targetMemberNo, const QString& kinds, qint64 startIndex, int rows,
                            std::string& reply)
{
    if (kinds.isEmpty()) {
        reply.clear();
        return 0;
    }
    QVariantMap params = baseParams();
    params.insert("tg_id", QString::number(targetMemberNo));
    params.insert("start_idx", startIndex);
    params.insert("rows", rows);
    params.insert("memo_types", memoTypesArray(kinds));
    return finish(requestMemo(serviceEnvironment().memoGetUrl, params, true), reply);
}

int WebapiMemo::updateMemoRead(quint64 memoNo, std::string& reply)
{
    QVariantMap params = baseParams();
    params.insert("memo_sq", QString::number(memoNo));
    return finish(requestMemo(serviceEnvironment().memoUpdateReadUrl, params, false), reply);
}

int WebapiMemo::updateMemoReadAll(quint64 targetMemberNo, const QString& kinds, std::string& reply)
{
    QVariantMap params = baseParams();
    params.insert("tg_id", QString::number(targetMemberNo));
    params.insert("memo_types", memoTypesArray(kinds));
    return finish(requestMemo(serviceEnvironment().memoUpdateReadAllUrl, params, false), reply);
}
