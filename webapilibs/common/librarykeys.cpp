#include "librarykeys.h"

#include "librarysettings.h"

namespace webapi {
namespace {

LibraryKeys::Application read(const std::string& name, const char* key, const char* secret)
{
    return {LibrarySettings::value(name + "Key", key), LibrarySettings::value(name + "Secret", secret)};
}

} // namespace

LibraryKeys::Application LibraryKeys::talk()
{
    return read("talkApp", "fa41bd7cb98f3af91b9b85fdc24b9bf153a23c165571a80187f2bfad5e09e426",
                "a4d75da0d4ef44c008701a27a26fcf43d4a119e64dd352ef120b192e7af40771bde5f7cfce3658ca3481a641923c4ec6");
}

std::string LibraryKeys::talkPasswordKey()
{
    return LibrarySettings::value("talkPasswordKey", "ddc37a095c3872c38e3cf8af60056b84");
}

LibraryKeys::Application LibraryKeys::verify()
{
    return read("verifyApp", "b3e864f156b8b1d072d87354c5bb7b76", "34338ecd5f7b59837adf68abdd1b0c40");
}

std::string LibraryKeys::verifyPasswordKey()
{
    return LibrarySettings::value("verifyPasswordKey", "682750a90250be4764bf0d77e5c2aa2d");
}

LibraryKeys::Application LibraryKeys::byId(int applicationId)
{
    switch (applicationId) {
    case 10002:
        return read("app10002", "39fba4dd09f87c267c010b776229c1d17aee5edc0530dd2d8efd1faccd0c7e68",
                    "fc3dfc4792aced897b779ac47aa97e8120a70f90f73273f3901a09d56d36ba14695eb99209bf76967850b4294d01991a");
    case 10003:
        return read("app10003", "f6f65e46c82087af1ea90ea52df7f178", "e4ada611eddcb1caa63280d1b2c740a1");
    case 10004:
        return read("app10004", "57f3d59f545108daf57e48e226180d5ff012dcb16a532089241bbae64ddba98e",
                    "c342b0859f37dbb9e8d38099df144b3fe278a631047ba1e669bb9ec4b2dbca22f350534ab4321561ec1d7a418089d62c");
    default:
        return {};
    }
}

} // namespace webapi
