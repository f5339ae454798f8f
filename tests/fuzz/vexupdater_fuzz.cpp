// What the updater reads back from the client folder that another program may have damaged,
// and the version list it fetches: the swap journal "__map/__swap.out" of an interrupted swap,
// a download worker's resume record "__cur_<n>", a step journal and the list of files left for
// the retry pass, and the latest-version answer with its QA field. The first byte picks which;
// the rest is the file or the answer. Files go into a client folder of this process's own.
#include "fuzzsupport.h"

#include "vex/pathguard.h"
#include "vex/qaliveinfoparser.h"
#include "vex/swapjournal.h"
#include "vex/worklists.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path g_root;

void clearRoot()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(g_root, error))
        fs::remove_all(entry.path(), error);
}

void writeMapFile(const char* name, const std::string& content)
{
    const fs::path map = g_root / "__map";
    std::error_code error;
    fs::create_directories(map, error);
    std::ofstream(map / name, std::ios::binary) << content;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "quarn-fuzz-vexupdater-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_root = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string mapFolder = (g_root / "__map").string();
    clearRoot();
    switch (data[0] % 5) {
    case 0: {
        writeMapFile("__swap.out", content);
        LibVex::SwapJournal journal(LibVex::PathGuard(g_root.string()), mapFolder);
        journal.Recover();
        break;
    }
    case 1:
    case 2:
    case 3: {
        static const char* const names[] = {"__cur_0", "__z.out", "__curExcept"};
        writeMapFile(names[data[0] % 5 - 1], content);
        LibVex::WorkLists lists;
        lists.OpenListFiles(mapFolder);
        lists.IsPlaced("1.0.0", 1);
        lists.CloseListFiles();
        break;
    }
    default:
        LibVex::QaLiveInfoParser("https://qa.example/meta/").LoadText(content);
        break;
    }
    return 0;
}
