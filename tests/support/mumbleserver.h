#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <utility>

namespace quarn::test {

// A private mumble-server for one test: its own folder (database, certificate, log), 127.0.0.1
// on a free port, a fresh certificate made for this run, a SuperUser password chosen at random,
// and every member allowed to make temporary channels (as a chat room's voice channel is).
// Stopped by its own process on destruction.
class MumbleServer
{
public:
    MumbleServer();
    ~MumbleServer();
    MumbleServer(const MumbleServer&) = delete;
    MumbleServer& operator=(const MumbleServer&) = delete;

    // Starts the server and waits until it accepts connections; false with error() on failure.
    bool start();
    void stop();
    // Holds the server still (it answers nothing) or lets it go on.
    void freeze(bool frozen);

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    // The server's own certificate (PEM), the one a client pins to trust this server.
    QByteArray certificatePem() const;
    // The administrator account (the server never lets it speak).
    QString superUserName() const { return QStringLiteral("SuperUser"); }
    QString superUserPassword() const { return m_password; }
    // A fresh self-made client certificate and key (PEM) for one test user; empty on failure.
    std::pair<QByteArray, QByteArray> makeClientIdentity(const QString& name);
    QString folder() const { return m_dir.path(); }
    QString error() const { return m_error; }
    // The server's output so far, for a failing test to show.
    QByteArray log() const;

private:
    bool makeCertificate();
    bool writeIni();
    bool setSuperUserPassword();
    bool letMembersMakeChannels();
    bool waitUntilListening(int timeoutMs) const;
    QString path(const char* name) const { return m_dir.path() + '/' + QLatin1String(name); }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_password;
    QString m_error;
};

// A port free on 127.0.0.1 for both TCP and UDP at the moment of asking.
quint16 freeTcpUdpPort();

} // namespace quarn::test
