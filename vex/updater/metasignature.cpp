#include "metasignature.h"

#include "updatersettings.h"

#include "platform/vexcore/ed25519.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace LibVex {

namespace {

constexpr long kMarkerLimit = 4096;

} // namespace

std::string MetaSignature::SignatureAddress(const std::string& metaAddress)
{
    const size_t query = metaAddress.find_first_of("?#");
    if (query == std::string::npos)
        return metaAddress + ".sig";
    return metaAddress.substr(0, query) + ".sig" + metaAddress.substr(query);
}

bool MetaSignature::Verify(const std::string& document, const std::string& signature)
{
    return VexCore::Ed25519::verify(UpdaterSettings::PublicKeyPem(), document, signature);
}

bool MetaSignature::QaHonoured(const std::string& markerPath, bool releaseBuild)
{
    struct stat st {};
    if (::stat(markerPath.c_str(), &st) != 0)
        return false;
    if (!releaseBuild)
        return true; // any file or folder of that name marks a test machine
    if (!S_ISREG(st.st_mode) || st.st_size > kMarkerLimit)
        return false;
    std::ifstream in(markerPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Verify(UpdaterSettings::kQaGrant, text.str());
}

} // namespace LibVex
