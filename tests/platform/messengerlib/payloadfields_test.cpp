// What the session takes of a received payload's fields, a raw presence and a room's
// invitation: each within its bound, and refused where the value cannot be what it names.
#include "platform/messengerlib/payloadfields.h"
#include "platform/messengerlib/presencearea.h"
#include "platform/messengerlib/roomarea.h"
#include "platform/messengerlib/xmppwire.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using namespace HV::Messenger;

namespace {

SysPayload payload(const QString& type, const QMap<QString, QString>& fields, const QStringList& items = {})
{
    SysPayload p;
    p.type = type;
    p.fields = fields;
    p.items = items;
    return p;
}

TEST(MessengerPayloadFields, GamePresenceAndVoiceInvitationWithinTheirBounds)
{
    const QString longName(Wire::kMaxName + 5, 'n');
    const PayloadFields::GamePresence game =
        PayloadFields::gamePresence(payload("gamepresence", {{"title", longName}, {"code", "8"}}));
    EXPECT_EQ(game.title, longName.left(Wire::kMaxName));
    EXPECT_EQ(game.code, "8");
    EXPECT_TRUE(game.status.isEmpty());

    const QString longText(SysPayload::kMaxValueLength, 't');
    const PayloadFields::VoiceInvite invite = PayloadFields::voiceInvite(payload(
        "voiceinvite",
        {{"room", longName}, {"host", "127.0.0.1"}, {"port", "647380000"}, {"channel", "7"}, {"text", longText}}));
    EXPECT_EQ(invite.room, longName.left(Wire::kMaxName).toStdString());
    EXPECT_EQ(invite.host, "127.0.0.1");
    EXPECT_EQ(invite.port, "64738000");
    EXPECT_EQ(invite.channel, "7");
    EXPECT_EQ(invite.text, longText.toStdWString());  // the payload's own bound holds the text
    EXPECT_EQ(PayloadFields::voiceRoom(payload("voicecancel", {{"voiceroom", longName}})),
              longName.left(Wire::kMaxName).toStdString());
}

TEST(MessengerPayloadFields, ScreenshotAddressesCutToTheCallersBound)
{
    const QString longUrl = "http://p/" + QString(Wire::kMaxAddress, 'x');
    const SysPayload shot = payload("screenshot", {{"time", "t"}}, {"http://p/a.png", longUrl});
    const PayloadFields::Screenshot direct = PayloadFields::screenshot(shot, Wire::kMaxAddress);
    EXPECT_EQ(direct.count, "2");
    EXPECT_EQ(direct.time, "t");
    ASSERT_EQ(direct.urls.size(), 2u);
    EXPECT_EQ(direct.urls[0], L"http://p/a.png");
    EXPECT_EQ(direct.urls[1], longUrl.left(Wire::kMaxAddress).toStdWString());
    EXPECT_EQ(PayloadFields::screenshot(shot, SysPayload::kMaxValueLength).urls[1], longUrl.toStdWString());
    EXPECT_EQ(PayloadFields::screenshot(payload("screenshot", {}), Wire::kMaxAddress).count, "0");
}

TEST(MessengerPayloadFields, VoiceServerPortBeyondSixteenBitsIsRefused)
{
    const struct
    {
        const char* port;
        bool read;
        unsigned short value;
    } cases[] = {
        {"64738", true, 64738}, {"65535", true, 65535}, {"65536", false, 0},
        {"4294967296", true, 0},  // beyond an integer reads as no number, as the session always took it
        {"-1", true, 0},        {"", true, 0},          {"x", true, 0},
    };
    for (const auto& c : cases) {
        const auto info = PayloadFields::voiceInfo(payload("voiceinfo", {{"host", "127.0.0.1"}, {"port", c.port}}));
        ASSERT_EQ(info.has_value(), c.read) << c.port;
        if (info) {
            EXPECT_EQ(info->port, c.value) << c.port;
            EXPECT_EQ(info->host, "127.0.0.1");
        }
    }
}

TEST(MessengerPayloadFields, P2PDataHoldsOneMessageAtMost)
{
    const struct
    {
        int bytes;
        bool read;
    } cases[] = {{0, true}, {65535, true}, {65536, false}};
    for (const auto& c : cases) {
        const QByteArray data(c.bytes, '\x07');
        const auto read = PayloadFields::p2pData(payload("p2p", {{"data", QString::fromLatin1(data.toBase64())}}));
        ASSERT_EQ(read.has_value(), c.read) << c.bytes;
        if (read) {
            EXPECT_EQ(*read, data.toStdString());
        }
    }
}

TEST(MessengerPresenceRead, GameOnlyFromOurOwnElementAndWithinBounds)
{
    const QString longTitle(Wire::kMaxName + 1, 'g');
    const struct
    {
        QString xml;
        bool playing;
        QString title, code, nick;
    } cases[] = {
        {"<presence xmlns='jabber:client' from='a@h/r'><game xmlns='urn:quarn:messenger:game' code='8' "
         "status='1'>Ironvigil</game></presence>",
         true, "Ironvigil", "8", ""},
        {"<presence xmlns='jabber:client' from='a@h/r'><game xmlns='urn:other' code='8'>X</game></presence>", false,
         "", "", ""},
        {"<presence xmlns='jabber:client' from='a@h/r'><game xmlns='urn:quarn:messenger:game'>" + longTitle
             + "</game></presence>",
         true, longTitle.left(Wire::kMaxName), "", ""},
        {"<presence xmlns='jabber:client' from='a@h/r' type='subscribe'><nick "
         "xmlns='http://jabber.org/protocol/nick'>Demo</nick></presence>",
         false, "", "", "Demo"},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(c.xml, true)) << qPrintable(c.xml);
        const PresenceArea::Peek peek = PresenceArea::read(document.documentElement());
        EXPECT_EQ(peek.from, "a@h/r");
        EXPECT_EQ(peek.playing, c.playing) << qPrintable(c.xml);
        EXPECT_EQ(peek.gameTitle, c.title) << qPrintable(c.xml);
        EXPECT_EQ(peek.gameCode, c.code) << qPrintable(c.xml);
        EXPECT_EQ(peek.nick, c.nick) << qPrintable(c.xml);
    }
}

TEST(MessengerInvitationRead, InviterAsABareJidAndEachTextWithinItsBound)
{
    const QString longPassword(Wire::kMaxName + 1, 'p');
    QDomDocument document;
    ASSERT_TRUE(document.setContent("<x xmlns='http://jabber.org/protocol/muc#user'><invite from='m146@h/desk'><reason>"
                                        + QString(Wire::kMaxBody + 1, 'r') + "</reason></invite><password>"
                                        + longPassword + "</password></x>",
                                    true));
    const QDomElement x = document.documentElement();
    const RoomArea::Invitation invitation = RoomArea::readInvitation(x.firstChildElement("invite"), x);
    EXPECT_EQ(invitation.inviter, "m146@h");
    EXPECT_EQ(invitation.reason, std::string(Wire::kMaxBody, 'r'));
    EXPECT_EQ(invitation.password, longPassword.left(Wire::kMaxName).toStdString());

    const RoomArea::Invitation empty = RoomArea::readInvitation(QDomElement(), QDomElement());
    EXPECT_TRUE(empty.inviter.empty() && empty.reason.empty() && empty.password.empty());
}

} // namespace
