#include "libraryaddresses.h"

#include "librarysettings.h"

namespace webapi {

std::string LibraryAddresses::talkMemberApi()
{
    return LibrarySettings::address("talkMemberApi", "https://member.hvzu.net");
}

std::string LibraryAddresses::verifyMemberApi()
{
    return LibrarySettings::address("verifyMemberApi", "https://verify.member.hvzu.net");
}

std::string LibraryAddresses::accountApi()
{
    return LibrarySettings::address("accountApi", "https://account.hvzu.net/v1.0");
}

std::string LibraryAddresses::messengerApi()
{
    return LibrarySettings::address("messengerApi", "https://api.hvzu.net");
}

std::string LibraryAddresses::messengerWeb()
{
    return LibrarySettings::address("messengerWeb", "https://msg.hvzu.net");
}

std::string LibraryAddresses::secureCollector()
{
    return LibrarySettings::address("secureCollector", "https://collector.hvzu.net");
}

std::string LibraryAddresses::collector()
{
    return LibrarySettings::address("collector", "http://collector.hvzu.net");
}

} // namespace webapi
