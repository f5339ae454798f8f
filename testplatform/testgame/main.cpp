// A small game for the client's end-to-end tests. It connects to the client's game channel,
// says hello, asks for a token of its application with automatic renewal, waits for the
// renewal, relays a chat text and a lobby request, and exits. Every packet it receives is
// written as one JSON line to the file given with --out, so the test can read what arrived.
// The records are read and written here by their documented offsets, independently of the
// client's own record code.
//
//   hvzu-testgame --out FILE --key KEY --secret SECRET [--channel NAME] [--timeout MS]
//
// With --chat-with it is a chatting game instead: it opens the one-to-one chat with that member,
// posts --say into it and, with --foreign-room, the same text into that room index (one it did
// not open), then writes every chat text that reaches it until its time runs out.
//
//   hvzu-testgame --out FILE --chat-with MEMBER_NO --say TEXT [--foreign-room N] [--timeout MS]

#include "platform/localcontrol/ipcprotocol.h"
#include "platform/localcontrol/localclient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace {

QByteArray field(const QByteArray& payload, int offset, int size)
{
    const QByteArray bytes = payload.mid(offset, size);
    const int end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

qint32 int32At(const QByteArray& payload, int offset)
{
    return qFromLittleEndian<qint32>(payload.constData() + offset);
}

void putText(QByteArray& record, int offset, const QByteArray& text, int size)
{
    std::memcpy(record.data() + offset, text.constData(), static_cast<size_t>(qMin(text.size(), size)));
}

QJsonObject describe(unsigned short kind, const QByteArray& payload)
{
    QJsonObject line{{"kind", kind}, {"size", payload.size()}};
    if (kind == IPC_AUTH_TOKEN_RES && payload.size() >= 2064) {
        line.insert("failed", payload.at(0) != 0);
        line.insert("family", int32At(payload, 4));
        line.insert("result", int32At(payload, 8));
        line.insert("access", QString::fromLatin1(field(payload, 12, 1024)));
        line.insert("refresh", QString::fromLatin1(field(payload, 1036, 1024)));
        line.insert("lifetime", int32At(payload, 2060));
    } else if (kind == IPC_LOBBY_LIST && payload.size() >= 13000) {
        QJsonObject lobbies;
        for (int i = 0; i < 50; ++i) {
            const qint32 number = int32At(payload, i * 4);
            if (number != 0)
                lobbies.insert(QString::number(number), QString::fromUtf8(field(payload, 200 + i * 256, 256)));
        }
        line.insert("lobbies", lobbies);
    } else if (kind == IPC_OVERLAY_RESULT && payload.size() >= 8) {
        line.insert("failed", payload.at(0) != 0);
    } else if (kind == IPC_START_CHAT_RES && payload.size() >= 8) {
        line.insert("failed", payload.at(0) != 0);
        line.insert("room", int32At(payload, 4));
    } else if (kind == IPC_CHAT_MESSAGE && payload.size() >= 2064) {
        line.insert("room", int32At(payload, 0));
        line.insert("sender", QString::number(qFromLittleEndian<qint64>(payload.constData() + 8)));
        line.insert("text", QString::fromUtf8(field(payload, 16, 2048)));
    }
    return line;
}

class TestGame : public QObject
{
public:
    TestGame(const QString& outPath, const QByteArray& key, const QByteArray& secret)
        : m_out(outPath)
        , m_key(key)
        , m_secret(secret)
    {
        connect(&m_client, &LocalClient::packetReceived, this, &TestGame::received);
        connect(&m_client, &LocalClient::disconnected, this, [this] { finish(3); });
    }

    bool begin(const QString& channel)
    {
        if (!greet(channel))
            return false;
        QByteArray request(513, '\0');
        putText(request, 0, m_key, 255);
        putText(request, 256, m_secret, 255);
        request[512] = 1;
        send(IPC_APP_TOKEN_REQ, request);
        return true;
    }

    // The chatting game: hello, then the chat with the member.
    bool beginChat(const QString& channel, qint64 member, const QByteArray& text, int foreignRoom)
    {
        m_say = text;
        m_foreignRoom = foreignRoom;
        if (!greet(channel))
            return false;
        QByteArray request(8, '\0');
        qToLittleEndian<qint64>(member, request.data());
        send(IPC_START_CHAT_REQ, request);
        return true;
    }

private:
    // Opens the output, connects to the channel and says hello.
    bool greet(const QString& channel)
    {
        if (!m_out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
        if (!m_client.connectToServer(channel, 5000))
            return false;
        QByteArray hello(4, '\0');
        qToLittleEndian<quint32>(7, hello.data());
        send(IPC_HELLO, hello);
        return true;
    }

    void post(qint32 room, const QByteArray& text)
    {
        QByteArray chat(2052, '\0');
        qToLittleEndian<qint32>(room, chat.data());
        putText(chat, 4, text, 2047);
        send(IPC_CHAT_SEND_REQ, chat);
    }

    void send(IPC_PROTOCOL kind, const QByteArray& record)
    {
        m_client.sendPacket(kind, record.constData(), static_cast<unsigned short>(record.size()));
        m_client.waitForWritten(2000);
    }

    void received(unsigned short kind, const QByteArray& payload)
    {
        m_out.write(QJsonDocument(describe(kind, payload)).toJson(QJsonDocument::Compact) + '\n');
        if (kind == IPC_AUTH_TOKEN_RES && ++m_tokens == 2)
            relay();
        if (kind == IPC_LOBBY_LIST)
            finish(0);
        if (kind == IPC_START_CHAT_RES && payload.size() >= 8 && payload.at(0) == 0) {
            if (m_foreignRoom >= 0)
                post(m_foreignRoom, m_say);
            post(int32At(payload, 4), m_say);
        }
    }

    // After the renewal: a chat text for the messenger and a lobby list request.
    void relay()
    {
        QByteArray chat(2052, '\0');
        qToLittleEndian<qint32>(3, chat.data());
        putText(chat, 4, "hello from the game", 2047);
        send(IPC_CHAT_SEND_REQ, chat);
        send(IPC_LOBBY_LIST_REQ, QByteArray());
    }

    void finish(int code)
    {
        if (m_done)
            return;
        m_done = true;
        m_out.write(QJsonDocument(QJsonObject{{"end", code}}).toJson(QJsonDocument::Compact) + '\n');
        m_out.close();
        m_client.disconnectFromServer(2000);
        QCoreApplication::exit(code);
    }

    LocalClient m_client;
    QFile m_out;
    QByteArray m_key;
    QByteArray m_secret;
    int m_tokens = 0;
    bool m_done = false;
    QByteArray m_say;
    int m_foreignRoom = -1;

public:
    void timeOut() { finish(2); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"out", "file for what arrived", "file"},
                       {"key", "application key", "key"},
                       {"secret", "application secret", "secret"},
                       {"channel", "game channel name", "name", "hvzu_ipc_server"},
                       {"timeout", "milliseconds before giving up", "ms", "20000"},
                       {"chat-with", "member number to chat with", "member"},
                       {"say", "chat text to post", "text"},
                       {"foreign-room", "room index the game did not open, to post into too", "index", "-1"}});
    parser.process(app);
    TestGame game(parser.value("out"), parser.value("key").toUtf8(), parser.value("secret").toUtf8());
    const bool chatting = parser.isSet("chat-with");
    const bool begun = chatting ? game.beginChat(parser.value("channel"), parser.value("chat-with").toLongLong(),
                                                 parser.value("say").toUtf8(), parser.value("foreign-room").toInt())
                                : game.begin(parser.value("channel"));
    if (!begun)
        return 1;
    QTimer::singleShot(parser.value("timeout").toInt(), &app, [&game] { game.timeOut(); });
    return app.exec();
}
