#pragma once

// The push notice by which the platform renames a member, as it travels over the messenger.
#include "platform/messengerlib/syspayload.h"
#include "tests/platform/messengerlib/barexmpp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmppMessage.h>

namespace quarn::test {

// Sends it from the connected account to the member's jid and gives it time to arrive.
inline void sendRenameNotice(BareXmpp& sender, const QString& toJid, const QString& nickname)
{
    const QJsonObject launcher{{"sender_type", "service"}, {"sender", "platform"}, {"type", "command"},
                               {"command", "nicknamechange"}, {"value", nickname}};
    HV::Messenger::SysPayload payload;
    payload.type = "push";
    payload.fields = {{"text", QString::fromUtf8(QJsonDocument(QJsonObject{{"launcher", launcher}})
                                                     .toJson(QJsonDocument::Compact))}};
    QXmppMessage message(QString(), toJid);
    message.setType(QXmppMessage::Headline);
    message.setExtensions({payload.toElement()});
    sender.client().sendPacket(message);
    QTest::qWait(500);
}

} // namespace quarn::test
