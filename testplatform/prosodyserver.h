#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

namespace testplatform {

// The platform's messenger server for tests and the demo: Debian's Prosody, started on
// 127.0.0.1 with a free client port and a throw-away data folder, signing members in with the
// platform's access tokens (our auth module asks the platform's "xmpp" routes; see
// testplatform/prosody/README.md). Multi-user rooms on "conference.<domain>", blocking,
// private storage, last activity, vCards, external services (the voice server) and user search
// are on. Stopped (killed: its data is thrown away) by stop() or the destructor.
class ProsodyServer
{
public:
    struct Options
    {
        QString platformOrigin;  // "http://127.0.0.1:P" of the test platform
        QString certFile;        // server certificate for the domain, signed by the clients' CA
        QString keyFile;
        QString domain = QStringLiteral("localhost");
        QString dataDir;         // empty: a private temporary folder removed by the destructor
        QString voiceHost = QStringLiteral("127.0.0.1");  // announced as the external voice service
        quint16 voicePort = 64738;
        quint16 port = 0;        // 0: any free port
        // Pairs of bare jids of the domain who are friends from the start (both subscribed).
        QList<QPair<QString, QString>> friendships;
        // Roster groups from the start: owner's bare jid -> contact's bare jid -> group names.
        QMap<QString, QMap<QString, QStringList>> groups;
        // Friend requests waiting for an answer: (from, to) bare jids.
        QList<QPair<QString, QString>> requests;
        // Members each owner has blocked from the start.
        QMap<QString, QStringList> blocked;
    };

    explicit ProsodyServer(Options options);
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    // Writes the configuration, starts Prosody and returns once the client port accepts.
    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const;

    quint16 port() const;              // client port (STARTTLS)
    QString domain() const;
    QString conferenceDomain() const;  // "conference.<domain>"
    QString dataDir() const;
    QString logFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testplatform
