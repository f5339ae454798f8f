#pragma once

class HVZULocalServer;
class IdleTrim;
class HVZULocalServerInternal;
class HeartbeatServer;
class QObject;
class QString;

// The client's local servers: the game channel (which also receives what a second start
// hands over), the helper programs' persistent channel and the games' heartbeat. They are
// children of the application; the game channel ends before the messenger's relay and the
// application go. What bursts of connections leave behind is given back once they are quiet.
class LocalServers
{
public:
    void start(QObject* owner, const QString& appDir);
    // Ends the game channel; the others go with the application.
    void endGameServer();

    HVZULocalServer* gameServer() const { return m_gameServer; }
    HeartbeatServer* heartbeatServer() const { return m_heartbeatServer; }
    IdleTrim* idleTrim() const { return m_idleTrim; }

private:
    HVZULocalServer* m_gameServer = nullptr;
    HVZULocalServerInternal* m_helperServer = nullptr;
    HeartbeatServer* m_heartbeatServer = nullptr;
    IdleTrim* m_idleTrim = nullptr;
};
