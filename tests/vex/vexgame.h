#pragma once

#include "recordinghandler.h"
#include "tempenv.h"

#include "testplatform/testplatform.h"
#include "vex/libvexfacade.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vextest {

// A small game in three versions, packed for the patch API and served by the test platform:
// version 1; version 2 changes two files and adds one; version 3 changes one more.
class VexGame
{
public:
    static constexpr int kService = 7;

    VexGame();
    ~VexGame();

    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;

    QString root() const { return env.root() + "/install"; }
    QString versionFolder(int version) const;
    QString patchFolder() const { return env.root() + "/fixtures/patch"; }
    // Makes version the live one (all are packed).
    void setLive(int version);
    void setFaults(const QJsonObject& faults);
    LibVex::VexInfo info(const QString& installed = "0", const QString& root = QString()) const;
    // True when every file of the version lies under root with the same bytes.
    bool installedAs(int version, const QString& root = QString()) const;
    // Rewrites a packed meta document (to test what the engine refuses).
    void editMeta(int version, const std::function<void(QJsonObject&)>& edit);
    // Adds to a meta document a copy of its last record under folder, as file number 999.
    void addRecord(int version, const QString& folder);
    int downloads(const QString& suffix) const;
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

// The size of the largest file seen in a folder while it lives, looked at all the time.
class LargestFileWatch
{
public:
    explicit LargestFileWatch(const QString& folder);
    ~LargestFileWatch();
    LargestFileWatch(const LargestFileWatch&) = delete;
    LargestFileWatch& operator=(const LargestFileWatch&) = delete;
    int64_t stop();

private:
    std::string m_folder;
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_largest{0};
    std::thread m_thread;
};

// Runs one engine over the game to its end.
int runOnce(VexGame& game, RecordingHandler& handler, const LibVex::VexInfo& info);

// Starts vexcli and kills it (SIGKILL: no chance to tidy up) once its output holds count lines
// that begin with one of prefixes; false when it never got that far. seen: its output by then.
bool killVexcliAfter(const QStringList& arguments, const QList<QByteArray>& prefixes, int count, QByteArray& seen);
// Runs vexcli to its end; its output, and its exit code in exitCode (-1 when it did not end in time).
QByteArray runVexcli(const QStringList& arguments, int& exitCode);
// Runs vexcli again once the game's faults are gone and the requests seen so far forgotten, and
// checks that it finished with version installed; its output.
QByteArray rerunWithoutFaults(VexGame& game, const QStringList& arguments, int version);

} // namespace vextest
