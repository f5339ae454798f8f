#pragma once

#include "prosodyserver.h"

#include <QString>

#include <memory>

namespace testplatform {

class Fixtures;
class TestPlatform;

// The messenger side of a platform's fixtures ("messenger.json": friendships, roster groups,
// requests waiting for an answer, blocked members) and the messenger server that serves them
// beside the platform, for the program and the demo's pictures.
class MessengerFixtures
{
public:
    static void apply(const Fixtures& fixtures, ProsodyServer::Options& options);
    // Names the messenger server in the platform's env file, so a client started with it finds it.
    static bool addToEnvFile(const QString& path, quint16 port);
    // A started messenger server for the platform, with the fixtures seeded; null and the
    // reason in error when it does not come up. An empty dataDir gives a private folder; a
    // voicePort other than 0 is the voice server on 127.0.0.1 its external services name.
    static std::unique_ptr<ProsodyServer> start(TestPlatform& platform, const QString& dataDir, QString* error,
                                                quint16 voicePort = 0);
};

} // namespace testplatform
