// What another account can send through the server to crash or stall a member's client.
#include "messengertestbase.h"

#include <QTest>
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

TEST_F(MessengerHostileStanzas, DeepStanzasAreDroppedAndTheStreamStaysUp)
{
    auto attacker = bare(185);
    auto friendly = bare(187);
    auto victim = signIn(186);
    const size_t from = victim->mark();
    // 10,000 deep, 3,000 deep and 33 deep (just past the bound): each right behind an honest line
    // from the same account, so that both often come in one read, and a friend talks meanwhile.
    const int depths[] = {10000, 3000, 31, 31, 31, 31, 31, 31};
    int sent = 0;
    for (const int levels : depths) {
        sendChat(*attacker, 186, QString("before %1").arg(sent));
        attacker->client().sendPacket(NestedMessage(QString::fromStdString(jid(186)), levels));
        sendChat(*friendly, 186, QString("meanwhile %1").arg(sent));
        ++sent;
        QTest::qWait(20);
    }
    sendChat(*attacker, 186, "the last");
    // Messages of a chat come as "OnReceiveMessage <chat> <sender> <text>".
    const auto received = [&](const std::string& sender, const std::string& text) {
        for (size_t i = from; i < victim->lines().size(); ++i) {
            const std::string& line = victim->lines()[i];
            if (line.rfind("OnReceiveMessage ", 0) == 0 && line.size() > text.size() &&
                line.compare(line.size() - text.size(), text.size(), text) == 0 &&
                line.find(" " + sender + " ") != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return received(jid(185), " the last"); }, 15000));
    QTest::qWait(200);
    for (int i = 0; i < sent; ++i) {
        EXPECT_TRUE(received(jid(185), " before " + std::to_string(i))) << i;
        EXPECT_TRUE(received(jid(187), " meanwhile " + std::to_string(i))) << i;
    }
    EXPECT_FALSE(victim->saw("OnDisconnect", from));
    for (size_t i = from; i < victim->lines().size(); ++i)
        EXPECT_EQ(victim->lines()[i].find("deep"), std::string::npos) << victim->lines()[i];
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
