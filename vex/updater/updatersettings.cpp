#include "updatersettings.h"


#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace LibVex {

namespace {

// The platform's release signing key; its private half never leaves the publisher.
constexpr const char* kReleaseKey = "-----BEGIN PUBLIC KEY-----\n"
                                    "MCowBQYDK2VwAyEAPfso5lY3RVUDiB8npQ0lYHzvuxY0s7iNBXjK8vR+yJY=\n"
                                    "-----END PUBLIC KEY-----\n";

constexpr const char* kQaBase = "https://dl-qa.hvzu-cdn.example/game/tovi_";
constexpr const char* kGameBase = "https://dl.hvzu-cdn.example/game";

// The environment's value of name, in test builds only.
std::string setting(const char* name, bool release)
{
    const char* value = release ? nullptr : std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string UpdaterSettings::PublicKeyPem(bool release)
{
    const std::string file = setting("LIBAUVEX_PUBLIC_KEY_FILE", release);
    if (file.empty())
        return kReleaseKey;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return text.str();
}

std::string UpdaterSettings::QaMetaBase(bool release)
{
    const std::string base = setting("LIBAUVEX_QA_META_BASE", release);
    return base.empty() ? std::string(kQaBase) : base;
}

std::string UpdaterSettings::GameDownloadBase(bool release)
{
    const std::string base = setting("LIBAUVEX_GAME_DOWNLOAD_BASE", release);
    return base.empty() ? std::string(kGameBase) : base;
}

void UpdaterSettings::ApplyBuiltInBase(int serviceCode, char (&downloadUrl)[512], bool release)
{
    if (serviceCode != kGameService)
        return;
    // A base that does not fit is never cut into another address: it stays empty and the run
    // fails like one with any bad base.
    const std::string base = GameDownloadBase(release);
    std::memset(downloadUrl, 0, sizeof downloadUrl);
    if (base.size() < sizeof downloadUrl)
        std::memcpy(downloadUrl, base.data(), base.size());
}

bool UpdaterSettings::ReleaseBuild()
{
#ifdef VEX_RELEASE_BUILD
    return true;
#else
    return false;
#endif
}

bool UpdaterSettings::IsSelfProgram(const std::string& relative) { return relative == kSelfProgram; }

bool UpdaterSettings::KeepsOldCopy(const std::string& relative)
{
    return IsSelfProgram(relative) || relative == kSelfProgramHere;
}

} // namespace LibVex
