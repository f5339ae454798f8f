#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace testplatform {

// A private mumble-server (the voice server) for a test or the demo: its own folder (database,
// certificate, log), 127.0.0.1 on a free port, a SuperUser password chosen at random, and every
// member allowed to make temporary channels (as a chat room's voice channel is). Its certificate
// is made for the run, or a given one (the platform's, signed by the clients' CA). Stopped by
// its own process on destruction.
class MumbleServer
{
public:
    struct Options
    {
        QString folder;    // empty: a private temporary folder removed by the destructor
        QString certFile;  // empty: a self-made certificate for this run
        QString keyFile;
    };

    MumbleServer();
    explicit MumbleServer(Options options);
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
    QString folder() const { return m_folder; }
    QString error() const { return m_error; }
    // The server's output so far, for a failing test to show.
    QByteArray log() const;

private:
    bool prepareFolder();
    bool makeCertificate();
    bool copyCertificate();
    bool writeIni();
    bool setSuperUserPassword();
    bool letMembersMakeChannels();
    bool waitUntilListening(int timeoutMs) const;
    QString path(const char* name) const { return m_folder + '/' + QLatin1String(name); }

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_password;
    QString m_error;
};

// A port free on 127.0.0.1 for both TCP and UDP at the moment of asking.
quint16 freeTcpUdpPort();

} // namespace testplatform
