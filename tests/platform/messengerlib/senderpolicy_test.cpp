// Whom the client believes, and which payloads it reads at all.
#include "platform/messengerlib/senderpolicy.h"
#include "platform/messengerlib/syspayload.h"

#include <QDomDocument>
#include <QXmlStreamWriter>
#include <QXmppElement.h>

#include <gtest/gtest.h>

using namespace HV::Messenger;

namespace {

TEST(MessengerSenderPolicy, NoticesOnlyFromTheServerOrItsService)
{
    const struct
    {
        const char* from;
        const char* service;
        bool trusted;
    } cases[] = {
        {"localhost", "", true},
        {"LOCALHOST", "", true},
        {"299@localhost", "299@localhost", true},
        {"299@localhost", "", false},
        {"298@localhost", "299@localhost", false},
        {"localhost.evil", "", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SenderPolicy::isService(c.from, "localhost", c.service), c.trusted) << c.from << " / " << c.service;
}

TEST(MessengerSenderPolicy, InvitationsOnlyFromConferenceRooms)
{
    const QStringList services = SenderPolicy::conferenceServices({"proxy.localhost", "conference.localhost"});
    ASSERT_EQ(services, QStringList{"conference.localhost"});
    const struct
    {
        const char* room;
        bool accepted;
    } cases[] = {
        {"room@conference.localhost", true},
        {"room@conference.localhost.evil", false},
        {"145@localhost", false},
        {"conference.localhost", false},
        {"@conference.localhost", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SenderPolicy::isConferenceRoom(c.room, services), c.accepted) << c.room;
}

TEST(MessengerSenderPolicy, BotPayloadsOnlyFromTheRoomOrItsBot)
{
    const QString room = "r@conference.localhost";
    EXPECT_TRUE(SenderPolicy::isRoomBot(room, room, "", ""));
    EXPECT_TRUE(SenderPolicy::isRoomBot(room + "/dice", room, "298@localhost", "298@localhost"));
    EXPECT_FALSE(SenderPolicy::isRoomBot(room + "/dice", room, "143@localhost", "298@localhost"));
    EXPECT_FALSE(SenderPolicy::isRoomBot(room + "/dice", room, "", ""));
}

QDomElement parseXml(const QString& xml, QDomDocument& document)
{
    document.setContent(xml, true);
    return document.documentElement();
}

QString toXml(const QXmppElement& element)
{
    QString text;
    QXmlStreamWriter writer(&text);
    element.toXml(&writer);
    return text;
}

TEST(MessengerSysPayload, RoundTripKeepsFieldsAndItemsInOrder)
{
    SysPayload sent;
    sent.type = "screenshot";
    sent.fields = {{"time", "2026-12-29T01:00:00"}, {"text", "<b>&</b>"}};
    sent.items = QStringList{"http://p/2.png", "http://p/1.png"};
    QDomDocument document;
    SysPayload read;
    QString why;
    ASSERT_TRUE(SysPayload::parse(parseXml(toXml(sent.toElement()), document), &read, &why)) << why.toStdString();
    EXPECT_EQ(read.type, sent.type);
    EXPECT_EQ(read.fields, sent.fields);
    EXPECT_EQ(read.items, sent.items);
}

TEST(MessengerSysPayload, RefusesWhatIsNotWithinBounds)
{
    const QString ns = SysPayload::kNamespace;
    const QString many = QString("<field name='f%1'>x</field>");
    QString tooManyFields;
    for (int i = 0; i <= SysPayload::kMaxFields; ++i)
        tooManyFields += many.arg(i);
    const QString longValue(SysPayload::kMaxValueLength + 1, 'v');
    const struct
    {
        const char* name;
        QString xml;
    } cases[] = {
        {"other namespace", "<sys xmlns='urn:other' type='push'/>"},
        {"unknown type", "<sys xmlns='" + ns + "' type='exec'/>"},
        {"no type", "<sys xmlns='" + ns + "'/>"},
        {"unknown element", "<sys xmlns='" + ns + "' type='push'><script/></sys>"},
        {"nameless field", "<sys xmlns='" + ns + "' type='push'><field>x</field></sys>"},
        {"repeated field", "<sys xmlns='" + ns + "' type='push'><field name='a'/><field name='a'/></sys>"},
        {"too many fields", "<sys xmlns='" + ns + "' type='push'>" + tooManyFields + "</sys>"},
        {"value too long", "<sys xmlns='" + ns + "' type='push'><field name='text'>" + longValue + "</field></sys>"},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        SysPayload out;
        out.type = "untouched";
        QString why;
        EXPECT_FALSE(SysPayload::parse(parseXml(c.xml, document), &out, &why)) << c.name;
        EXPECT_EQ(out.type, "untouched") << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
    }
}

} // namespace
