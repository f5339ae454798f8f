#pragma once

#include "tempenv.h"

#include "testplatform/gameversionfixture.h"
#include "testplatform/testplatform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace updatertest {

// A client folder for the updater and the platform that publishes the client's versions:
//   1: "notice.txt", "data/readme.txt";
//   2: a new "notice.txt" and a new file "data/extra.txt";
//   3: as 2, plus the updater program "hvzu_auto" itself.
// The platform signs what it serves with its throw-away key, which the engine trusts; the
// environment table of this process points at it. Version 1 is installed, 2 is live.
class UpdaterBed
{
public:
    static constexpr int kService = 10008;

    // extraFiles: files of every version beside the ones above (the real updater program
    // for the end-to-end runs).
    explicit UpdaterBed(const testplatform::GameVersionFixture::Files& extraFiles = {},
                        const testplatform::GameVersionFixture::Files& selfFiles = {});
    ~UpdaterBed();

    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    // The client folder, with a trailing "/".
    QString folder() const { return env.programDir() + '/'; }
    // The folder holds exactly version's files with their content (engine leftovers aside).
    bool holds(int version, QString* why = nullptr) const;
    void setLive(int version);
    // Rewrites the live meta document without signing it again, as a forger would.
    void forgeMeta(int version);

    QString registryValue(const QString& name) const;
    void setRegistryValue(const QString& name, const QString& value);

private:
    QString sourceFolder(int version) const;

    bool m_ready = false;
    QString m_error;
};

// Starts a test platform on a fixtures folder below env and points the updater at it (the
// program folder, the trusted CA, the signing key, the environment file); false with error
// set when it does not start. packer() then packs signed versions into its fixtures.
bool startPublisher(quarn::test::TempEnv& env, std::unique_ptr<testplatform::TestPlatform>& platform, QString& error);
testplatform::GameVersionFixture signedPacker(const quarn::test::TempEnv& env, testplatform::TestPlatform& platform);

// The updater's registry values (under SOFTWARE\HVZU of this user).
QString registryValue(const QString& name);
void setRegistryValue(const QString& name, const QString& value);

// Runs the condition in steps of 50 ms with the event loop turning, up to ms.
bool waitUntil(const std::function<bool()>& condition, int ms = 60000);
QByteArray contentOf(const QString& path);

} // namespace updatertest
