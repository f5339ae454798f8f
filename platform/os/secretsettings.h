#pragma once

// Application keys, secrets and file keys of the client, one place for all of them.
//
// Every value has a built-in default; a deployment replaces any of them in the settings file
// "hvzu_settings.ini" beside the program (INI format as written by QSettings). The variable
// HVZU_SETTINGS_FILE names another file instead (tests). None of these values may be logged.
//
// Groups and keys (other readers of the file, such as the web-API libraries, use these names):
//   [dev] [qa] [sandbox] [tirn7] [live]      one group per environment
//     launcherAppKey, launcherAppSecret      the client's own application pair
//     gameAppKey, gameAppSecret              pair for messenger and game tokens
//     webAppKey, webAppSecret                pair for the single sign-on into web pages
//     passwordKey                            key of the password sent at sign-in
//     googleClientId, googleClientSecret     Google sign-in registration
//     facebookAppId, facebookAppSecret       Facebook sign-in registration
//   The three pairs and passwordKey are one set for qa, sandbox and tirn7: they are always
//   read from [qa] for those three environments.
//   [common]
//     credentialFileKey                      key of the saved sign-in file "zu_log.dat"
//     deviceKeySeed                          fixed half of the machine-bound password key
//     signatureText                          text mixed into signed game-log requests

#include <QString>

class SecretSettings
{
public:
    enum class Environment { Development, Qa, Sandbox, Tirn7, Live };

    // The settings file in use: HVZU_SETTINGS_FILE, else "hvzu_settings.ini" in the program folder.
    static QString filePath();

    // A per-environment value; the default when the file lacks it, empty for an unknown key.
    static QString value(Environment environment, const QString& key);
    // A value of the [common] group.
    static QString common(const QString& key);

    // The group that holds a key for an environment ("qa" for the shared keys of sandbox and tirn7).
    static QString groupName(Environment environment, const QString& key);

private:
    static QString fromFile(const QString& group, const QString& key, const QString& fallback);
};
