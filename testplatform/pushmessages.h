#pragma once

#include <QJsonValue>
#include <QString>

namespace testplatform {

// Push messages as the platform sends them over the messenger channel:
// {"launcher": {"sender_type", "sender", "type", "command" | "protocolhandler", "value"}}.
// The sender fields name the platform's administration unless a test gives others.
class PushMessages
{
public:
    static QString command(const QString& command, const QJsonValue& value,
                           const QString& senderType = QStringLiteral("admin"),
                           const QString& sender = QStringLiteral("platform"));
    static QString protocolHandler(const QString& url);
};

} // namespace testplatform
