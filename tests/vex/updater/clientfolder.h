#pragma once

#include "recordinghandler.h"
#include "tempenv.h"

#include "testplatform/gameversionfixture.h"
#include "testplatform/testplatform.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace updatertest {

// The updater's own client folder in three versions, packed and signed for the test platform,
// which serves them over https:
//   1: the updater program "hvzu_auto.exe", "LibAUVex.dll", look-alikes of the program's name,
//      "client.bin" and 80 small data files;
//   2: changes the library, the look-alikes, "client.bin" and half the data files, adds one
//      and one in new folders;
//   3: changes the updater program as well.
// The engine under test trusts the platform's signing key and its QA document base.
class ClientFolder
{
public:
    static constexpr int kService = 9;

    ClientFolder();
    ~ClientFolder();

    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    QString root() const { return env.root() + "/client"; }
    QString sourceFolder(int version) const;
    // The client folder holds exactly version's files and folders (nothing else but "_old"
    // copies, an engine work folder and its proof of the version), each file with its content.
    bool holds(int version, QString* why = nullptr) const;
    // Lays version's files out as the installed client folder (anything there before goes).
    bool install(int version) const;
    QStringList oldCopies() const;

    void setLive(int version);
    void setQa(int version);
    // Rewrites a packed meta document; signed again unless resign is false.
    void editMeta(int version, const std::function<void(QJsonObject&)>& edit, bool resign = true);
    QString metaPath(int version) const;
    int requests(const QString& channel, const QString& pathPart) const;

    LibVex::VexInfo info(const QString& installed) const;

private:
    bool m_ready = false;
    QString m_error;
};

// Runs one updater engine over the folder to its end; the handler saw every callback.
int runUpdate(ClientFolder& folder, vextest::RecordingHandler& handler, const QString& installed,
              LibVex::lastVersionInfo* reported = nullptr);

} // namespace updatertest
