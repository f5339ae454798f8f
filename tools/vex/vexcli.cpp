// Runs the engine on one folder and prints what it reports, one line each:
//   state <n>, download <job> <done> <total>, check <total> <done>, error <code> <text>,
//   unzip|diff <ok> <folder>, and finally result=<last state> (exit 0 after 21 or 22, else 1).
// The options are read by hand: the engine needs no Qt, and loading Qt's libraries took a
// cold start longer than the engine takes to check an installed game.
#include "vex/libvexfacade.h"

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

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
bool copyText(char (&field)[N], const std::string& text)
{
    if (text.size() >= N)
        return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

// Decimal text as a number; anything else is 0.
int number(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' ? static_cast<int>(value) : 0;
}

const char* const kHelp =
    "Usage: vexcli [options]\n"
    "Brings a game folder to the current version with the download engine.\n\n"
    "Options:\n"
    "  -h, --help        Displays help on commandline options.\n"
    "  --root <dir>      Install root of the game.\n"
    "  --service <n>     Service number.\n"
    "  --api <url>       Patch-API base, e.g. http://127.0.0.1:8080/apiv1.\n"
    "  --download <url>  Download base, e.g. http://127.0.0.1:8080/game.\n"
    "  --env <name>      Environment name (part of the manifest name). [live]\n"
    "  --installed <n>   Installed version when no manifest says it. [0]\n"
    "  --verbose         Print every file result.\n";

// "--name value" or "--name=value" for the options with a value, "--name" for the switches.
// false (after telling why) for an unknown option or a missing value.
bool readOptions(int argc, char** argv, std::map<std::string, std::string>& values, bool& help)
{
    static const char* const withValue[] = {"root", "service", "api", "download", "env", "installed"};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            help = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            std::fprintf(stderr, "Unknown option '%s'.\n", argument.c_str());
            return false;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (name == "verbose" && equals == std::string::npos) {
            values[name] = "1";
            continue;
        }
        bool known = false;
        for (const char* option : withValue)
            known = known || name == option;
        if (!known) {
            std::fprintf(stderr, "Unknown option '%s'.\n", name.c_str());
            return false;
        }
        if (equals != std::string::npos) {
            values[name] = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            values[name] = argv[++i];
        } else {
            std::fprintf(stderr, "Missing value after '%s'.\n", argument.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> values = {{"env", "live"}, {"installed", "0"}};
    bool help = false;
    if (!readOptions(argc, argv, values, help))
        return 1;
    if (help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!values.count("root") || !values.count("service") || !values.count("api") || !values.count("download")) {
        std::fprintf(stderr, "vexcli: --root, --service, --api and --download are required\n");
        return 2;
    }

    LibVex::VexInfo info;
    std::memset(&info, 0, sizeof info);
    info.service_code = number(values["service"]);
    if (!copyText(info.version, values["installed"]) || !copyText(info.root_folder, values["root"])
        || !copyText(info.patch_api_url, values["api"]) || !copyText(info.download_url, values["download"])
        || !copyText(info.environment, values["env"])) {
        std::fprintf(stderr, "vexcli: an argument is too long\n");
        return 2;
    }

    Printer printer(values.count("verbose") > 0);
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
