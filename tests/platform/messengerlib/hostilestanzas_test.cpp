// What another account can send through the server to crash or stall a member's client.
#include "messengertestbase.h"

#include <QXmlStreamWriter>
#include <QXmppMessage.h>

using namespace quarn::test;

namespace {

// A chat message whose body is wrapped in `levels` nested elements: small on the wire, and deep
// enough to overflow a recursive parser's stack.
class NestedMessage : public QXmppStanza
{
public:
    NestedMessage(const QString& to, int levels) : m_levels(levels) { setTo(to); }
    void toXml(QXmlStreamWriter* writer) const override
    {
        writer->writeStartElement("message");
        writer->writeAttribute("to", to());
        writer->writeAttribute("type", "chat");
        writer->writeTextElement("body", "deep");
        for (int i = 0; i < m_levels; ++i)
            writer->writeStartElement("x");
        for (int i = 0; i < m_levels; ++i)
            writer->writeEndElement();
        writer->writeEndElement();
    }

private:
    int m_levels;
};

class MessengerHostileStanzas : public MessengerTestBase
{
protected:
    static void sendChat(BareXmpp& from, qint64 to, const QString& text)
    {
        QXmppMessage message(QString(), QString::fromStdString(jid(to)), text);
        message.setType(QXmppMessage::Chat);
        from.client().sendPacket(message);
    }
};

TEST_F(MessengerHostileStanzas, DeepStanzasDropTheConnectionAndTheNextOneWorks)
{
    auto attacker = bare(185);
    for (const int levels : {10000, 3000}) {
        auto victim = signIn(186);
        const size_t from = victim->mark();
        attacker->client().sendPacket(NestedMessage(QString::fromStdString(jid(186)), levels));
        const std::string reason = victim->waitFor("OnDisconnectResult", 15000, from);
        EXPECT_NE(reason.find("nested too deep"), std::string::npos) << levels << ": " << reason;
        EXPECT_FALSE(victim->waitFor("OnDisconnect", 5000, from).empty()) << levels;
        EXPECT_FALSE(victim->saw("OnReceiveMessage", from)) << levels;
        // Reconnected as the messenger core does after a loss, the member talks on.
        ASSERT_TRUE(victim->signIn(world->host(), world->port(), jid(186), world->token(186))) << levels;
        const size_t again = victim->mark();
        sendChat(*attacker, 186, QString("after %1").arg(levels));
        const std::string got = victim->waitFor("OnReceiveMessage", 10000, again);
        EXPECT_NE(got.find("after " + std::to_string(levels)), std::string::npos) << got;
    }
}

TEST_F(MessengerHostileStanzas, TheBodyLimitCountsBytes)
{
    auto alice = signIn(188);
    auto bob = bare(189);
    // 30,000 Hangul syllables: under 64 Ki characters, 90,000 bytes.
    sendChat(*bob, 188, QString(30000, QChar(0xD55C)));
    sendChat(*bob, 188, "still here");
    const std::string got = alice->waitFor("OnReceiveMessage");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.substr(got.size() - 10), "still here");
}

} // namespace
