#pragma once

#include <string>

namespace webapi {

// Keys, secrets and addresses of the web-API libraries. Each has a built-in default; a
// deployment may replace it in the settings file beside the program, "hvzu_settings.ini"
// (INI as QSettings writes it; HVZU_SETTINGS_FILE names another file, for tests). Values read
// here are secrets: never log them.
//
// Group [webapi], keys:
//   talkAppKey, talkAppSecret, talkPasswordKey        member controller of Lib_TalkWebApi
//                                                      (hvwebapi uses the same pair)
//   verifyAppKey, verifyAppSecret, verifyPasswordKey  member controller of VerifyWebApi
//   app10002Key, app10002Secret, app10003Key, app10003Secret, app10004Key, app10004Secret
//                                                      applications known to hvwebapi by id
//
// Addresses: the built-in ones are replaced through the environment file named by
// HVZU_ENV_FILE (the client's format): its "fields" entry of the address's name wins, else
// "httpsOrigin" or "httpOrigin" replaces the scheme, host and port of an address of that
// scheme. Names: talkMemberApi, verifyMemberApi, accountApi, messengerApi, messengerWeb,
// secureCollector, collector.
class LibrarySettings
{
public:
    // The settings file in use; empty (the built-in values) when the program's folder is unknown.
    static std::string filePath();
    // The value of key in [webapi], or fallback when the file or the key is missing.
    static std::string value(const std::string& key, const std::string& fallback);
    // The address after the environment file's override.
    static std::string address(const std::string& name, const std::string& builtIn);

private:
    static std::string programDir();
    static std::string readIni(const std::string& path, const std::string& group, const std::string& key,
                               bool& found);
};

} // namespace webapi
