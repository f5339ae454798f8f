#include "pushmessages.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace testplatform {

namespace {

QString text(const QJsonObject& launcher)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"launcher", launcher}}).toJson(QJsonDocument::Compact));
}

} // namespace

QString PushMessages::command(const QString& command, const QJsonValue& value, const QString& senderType,
                              const QString& sender)
{
    return text(QJsonObject{{"sender_type", senderType}, {"sender", sender}, {"type", "command"},
                            {"command", command}, {"value", value}});
}

QString PushMessages::protocolHandler(const QString& url)
{
    return text(QJsonObject{{"sender_type", "admin"}, {"sender", "platform"}, {"type", "protocolhandler"},
                            {"protocolhandler", url}});
}

} // namespace testplatform
