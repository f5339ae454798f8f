#pragma once

#include "testplatform/fixtures.h"
#include "testplatform/messengernotices.h"
#include "testplatform/recorder.h"

#include <QString>

#include <memory>

namespace testplatform {

// The stand-in for the platform's web services: one HTTP and one HTTPS server on 127.0.0.1
// with the same routes, fixtures read from a folder, and a recorder of what clients sent.
//
// Test switches (state overlay via fixtures().setState, or the same keys in "platform.json"):
//  - "stall": {"/path/prefix": ms}  holds matching requests that long before answering
//  - "answers": {"/exact/path": {"status": 200, "json": {...} | "text": "...", "times": N}}
//    answers the next N requests of the path with that reply (every request without "times")
//  - "envFields": {"name": "value"}  extra or replaced entries of the env file's "fields"
class TestPlatform
{
public:
    struct Options
    {
        QString fixturesDir;
        QString stateDir;       // empty: a private temporary folder removed by the destructor
        quint16 httpPort = 0;   // 0: any free port
        quint16 httpsPort = 0;
    };

    explicit TestPlatform(Options options);
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Listens on both ports on background threads; returns once both accept connections.
    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const;

    quint16 httpPort() const;
    quint16 httpsPort() const;
    QString httpOrigin() const;   // "http://127.0.0.1:P"
    QString httpsOrigin() const;  // "https://127.0.0.1:Q"; the certificate names 127.0.0.1 and localhost
    QString caFile() const;       // PEM of the throw-away CA made at start
    // The server certificate (127.0.0.1, localhost) and its key, for other test servers that
    // clients verify against the same CA (the messenger server).
    QString serverCertFile() const;
    QString serverKeyFile() const;
    QString envFile() const;      // the HVZU_ENV_FILE document written at start
    // The throw-away Ed25519 key pair made at start that signs the updater's meta documents
    // (PEM; the private key mode 0600): fixtures are signed with the private key, the updater
    // under test trusts the public one.
    QString updateKeyFile() const;
    QString updatePublicKeyFile() const;
    QString stateDir() const;

    Fixtures& fixtures();
    Recorder& recorder();
    // Notices of the messenger service waiting for the messenger server to send them.
    MessengerNotices& messengerNotices();

    // Waits up to ms; returns early (false) when the platform stops, so that a stalled reply
    // never outlives the server.
    bool sleepUnlessStopped(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testplatform
