#pragma once

#include "vex/jsonbase.h"

#include <mutex>
#include <string>

namespace LibVex {

// Keeper of the per-service manifest "gamemanifest/gamemanifest_<service>_<environment>.zuf"
// in the program folder, shared with the client: {"gameinfo": {"game_no", "version",
// "existexceptfile", "lastcheckversion"}}. Keys it does not own are kept as found.
class RegManager : public common::JsonBase
{
public:
    // Opens the manifest of a service; false when the program folder is unknown (empty), the
    // environment name cannot be part of a file name or an existing manifest cannot be read.
    bool Open(const std::string& programFolder, int service, const std::string& environment);
    bool Exists() const { return m_exists; }
    const std::string& Path() const { return m_path; }

    std::string GetVersion(); // "0" when absent
    bool HasVersion();
    bool SetVersion(const std::string& version);
    bool ExistExceptFile();
    void SetExistExceptFile(bool set);
    bool Save();

private:
    std::mutex m_mutex;
    std::string m_path;
    int m_service = 0;
    bool m_exists = false;
};

} // namespace LibVex
