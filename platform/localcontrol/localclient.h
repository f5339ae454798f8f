#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;
class PacketFramer;

// The peer side of a LocalServer, for processes that talk to the client (games, helpers, the
// second start of the client). Connects only to a server run by our own user.
class LocalClient : public QObject
{
    Q_OBJECT
public:
    explicit LocalClient(QObject* parent = nullptr);
    ~LocalClient() override;

    // Blocks until connected to the named server and its owner is checked, or the time runs out.
    bool connectToServer(const QString& name, int timeoutMs);
    bool isConnected() const;
    // Queues one packet; with a time-out, blocks until it has been written to the socket.
    bool sendPacket(unsigned short kind, const char* data, unsigned short length);
    bool waitForWritten(int timeoutMs);
    // Waits for the server to close the connection; true when it has.
    bool waitForDisconnected(int timeoutMs);
    void disconnectFromServer(int timeoutMs);

signals:
    void packetReceived(unsigned short kind, const QByteArray& payload);
    // The connection closed, or the server broke the framing and this side gave up.
    void disconnected();

private:
    void readAvailable();

    QLocalSocket* m_socket;
    std::unique_ptr<PacketFramer> m_framer;
};
