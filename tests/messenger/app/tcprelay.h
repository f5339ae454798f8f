#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace quarn::test {

// A relay on a port of its own in front of a server, so a test can take the server away from
// its clients (cut: every connection drops and new ones are refused) and bring it back on the
// same port, as a network outage would.
class TcpRelay : public QObject
{

public:
    explicit TcpRelay(quint16 target);
    bool listen();
    void cut();
    bool restore() { return listen(); }
    quint16 port() const { return m_port; }

private:
    void accept();

    QTcpServer m_server;
    quint16 m_target;
    quint16 m_port = 0;
};

} // namespace quarn::test
