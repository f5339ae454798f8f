#include "updatersettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace LibVex {

namespace {

// The platform's release signing key; its private half never leaves the publisher.
constexpr const char* kReleaseKey = "-----BEGIN PUBLIC KEY-----\n"
                                    "MCowBQYDK2VwAyEAPfso5lY3RVUDiB8npQ0lYHzvuxY0s7iNBXjK8vR+yJY=\n"
                                    "-----END PUBLIC KEY-----\n";

constexpr const char* kQaBase = "https://dl-qa.hvzu-cdn.example/game/tovi_";

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string UpdaterSettings::PublicKeyPem()
{
    const std::string file = setting("LIBAUVEX_PUBLIC_KEY_FILE");
    if (file.empty())
        return kReleaseKey;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return text.str();
}

std::string UpdaterSettings::QaMetaBase()
{
    const std::string base = setting("LIBAUVEX_QA_META_BASE");
    return base.empty() ? std::string(kQaBase) : base;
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

} // namespace LibVex
