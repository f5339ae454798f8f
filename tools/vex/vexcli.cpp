// Runs the engine on one folder and prints what it reports, one line each:
//   state <n>, download <job> <done> <total>, check <total> <done>, error <code> <text>,
//   unzip|diff <ok> <folder>, and finally result=<last state> (exit 0 after 21 or 22, else 1).
#include "vex/libvexfacade.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

class Printer : public LibVex::LibVexCallBackHandler
{
public:
    explicit Printer(bool verbose) : m_verbose(verbose) {}

    void OnState(LibVex::downloadState state) override
    {
        std::printf("state %d\n", static_cast<int>(state));
        std::fflush(stdout);
        const int s = static_cast<int>(state);
        if (s == 21 || s == 22 || s == 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_last = s;
            m_done = s != 0 || m_started;
            m_changed.notify_all();
        }
        if (s == 1) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_started = true;
        }
    }
    void OnDownloadState(int64_t job, int64_t done, int64_t total) override
    {
        std::printf("download %lld %lld %lld\n", static_cast<long long>(job), static_cast<long long>(done),
                    static_cast<long long>(total));
        std::fflush(stdout);
    }
    void OnCompleteState(int64_t total, int64_t done) override
    {
        if (m_verbose)
            std::printf("check %lld %lld\n", static_cast<long long>(total), static_cast<long long>(done));
    }
    void OnUnZipResult(bool ok, const char* folder, int, int64_t, int64_t) override
    {
        if (m_verbose || !ok)
            std::printf("unzip %d %s\n", ok ? 1 : 0, folder);
    }
    void OnDiffDecodeResult(bool ok, const char* folder, int) override
    {
        if (m_verbose || !ok)
            std::printf("diff %d %s\n", ok ? 1 : 0, folder);
    }
    void OnError(LibVex::errorCode code, const char* text) override
    {
        std::printf("error %d %s\n", static_cast<int>(code), text);
        std::fflush(stdout);
    }

    int waitForEnd()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
        return m_last;
    }

private:
    bool m_verbose;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_done = false;
    int m_last = -1;
};

template <size_t N>
bool copyText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() >= static_cast<int>(N))
        return false;
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Brings a game folder to the current version with the download engine.");
    parser.addHelpOption();
    const QCommandLineOption root("root", "Install root of the game.", "dir");
    const QCommandLineOption service("service", "Service number.", "n");
    const QCommandLineOption api("api", "Patch-API base, e.g. http://127.0.0.1:8080/apiv1.", "url");
    const QCommandLineOption download("download", "Download base, e.g. http://127.0.0.1:8080/game.", "url");
    const QCommandLineOption environment("env", "Environment name (part of the manifest name).", "name", "live");
    const QCommandLineOption version("installed", "Installed version when no manifest says it.", "n", "0");
    const QCommandLineOption verbose("verbose", "Print every file result.");
    parser.addOptions({root, service, api, download, environment, version, verbose});
    parser.process(app);
    if (!parser.isSet(root) || !parser.isSet(service) || !parser.isSet(api) || !parser.isSet(download)) {
        std::fprintf(stderr, "vexcli: --root, --service, --api and --download are required\n");
        return 2;
    }

    LibVex::VexInfo info;
    std::memset(&info, 0, sizeof info);
    info.service_code = parser.value(service).toInt();
    if (!copyText(info.version, parser.value(version)) || !copyText(info.root_folder, parser.value(root))
        || !copyText(info.patch_api_url, parser.value(api)) || !copyText(info.download_url, parser.value(download))
        || !copyText(info.environment, parser.value(environment))) {
        std::fprintf(stderr, "vexcli: an argument is too long\n");
        return 2;
    }

    Printer printer(parser.isSet(verbose));
    int last = -1;
    {
        LibVex::LibVexFacade engine;
        engine.SetInfo(info);
        engine.SetCallBack(&printer);
        engine.Start();
        last = printer.waitForEnd();
        if (last == 22) {
            const LibVex::lastVersionInfo current = engine.GetLastVersionInfo();
            std::printf("version %d %s\n", current.version_no, current.execution);
        }
    }
    std::printf("result=%d\n", last);
    std::fflush(stdout);
    return last == 21 || last == 22 ? 0 : 1;
}
