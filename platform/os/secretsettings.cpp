#include "secretsettings.h"

#include "programpath.h"

#include <QFileInfo>
#include <QSettings>

namespace {

struct Default
{
    const char* group;
    const char* key;
    const char* value;
};

// Built-in values of our own deployment, of the forms the platform issues.
constexpr Default kDefaults[] = {
    {"dev", "launcherAppKey", "99ae622bac207a328cc4e89d9aadc414"},
    {"dev", "launcherAppSecret", "9bdb47f8b1c0d72016ce2de8686ff5f0"},
    {"dev", "gameAppKey", "3bcd4250c550ec8c8a5d3f1b4b6174c3"},
    {"dev", "gameAppSecret", "7d602c3ea7444a76b43272844bc09a64"},
    {"dev", "webAppKey", "f2f8884951f458fa5a93fbc1ce048cde"},
    {"dev", "webAppSecret", "346a105436d909721958481553529985"},
    {"dev", "passwordKey", "60452aa36e76a31873ea3dde6f661954"},
    {"dev", "googleClientId", "962033217922-phksimbtf3fans9fw8z4j163sm7wqbrm.apps.googleusercontent.com"},
    {"dev", "googleClientSecret", "M0qhmgrFoyvLBVFBZCTjkgYs"},
    {"dev", "facebookAppId", "8345310708014315"},
    {"dev", "facebookAppSecret", "4a6b0d2cd0408c0cb3be34e451b14d0e"},

    {"qa", "launcherAppKey", "b713076d889d96de6d4a68f10abf956d82e7110205ae1346f487c5b86e927182"},
    {"qa", "launcherAppSecret",
     "09c1cf68108606a5de9a5164b53a7b816524e6739f19ae2513a4d83c6e9a859f44e62f621cdfa3cbcef4bcd57662d963"},
    {"qa", "gameAppKey", "a2c188b142b0eb5132fb8eced1599b0cd1b386892d521ab8f5ac838ab3c8b898"},
    {"qa", "gameAppSecret",
     "c1d3390e75dff4165809a6c13dfc740e37dffe34f0ec2f6423a7aab0d48f0951573b4f85e3bebc020ca3b5a35841cd1d"},
    {"qa", "webAppKey", "06f513ee423356122da33b680b205285aeabf7e584535397831c2b8c9407675b"},
    {"qa", "webAppSecret",
     "b959ba231af7e2f55aea75b9d4dc4369345cd16ec21c74d09259363a5c7aed18d37cda28cd4270796e9b04426ede34c2"},
    {"qa", "passwordKey", "40913909acd0130a7c3c25b2aad0a1f7"},
    {"qa", "googleClientId", "662520854014-ij858r0w0oq1lyo70ndgng4fubxb9pfl.apps.googleusercontent.com"},
    {"qa", "googleClientSecret", "jp1M-DEhSAV-dO9eU05i-Q06"},
    {"qa", "facebookAppId", "130809357901828"},
    {"qa", "facebookAppSecret", "0814ee4fc410911aaf7da0fa6a6a0745"},

    {"sandbox", "googleClientId", "191542031937-qik3vqbb83occn0iywf6o9jmzin05nxq.apps.googleusercontent.com"},
    {"sandbox", "googleClientSecret", "RygdGqLoUhsZXcGMPgsFB9Gt"},
    {"sandbox", "facebookAppId", "1993775249015922"},
    {"sandbox", "facebookAppSecret", "5f289364dd686f542eaa68eee0f6589b"},

    {"tirn7", "googleClientId", "997371821105-mj5r92cbf7nbga5axaakbcv5jz5fjpi0.apps.googleusercontent.com"},
    {"tirn7", "googleClientSecret", "3WrtH0zCFIbllWVeDORGRiqh"},
    {"tirn7", "facebookAppId", "993807567192422"},
    {"tirn7", "facebookAppSecret", "7444d1fe33ffb9f6546ed411a31ccf60"},

    {"live", "launcherAppKey", "411309c473df5e2835315205dbb20cbf36e12a9239e1a7d2ca34d7e64fc54028"},
    {"live", "launcherAppSecret",
     "dae8516ecd34512c7fe03d5670fce86e331b95b4757a9ad5be8fe9512cb023743df7b5feba35205a896373d9e97b3e7b"},
    {"live", "gameAppKey", "76c26e303fa43f0066663b87029a3574da87c35a85a0dca6367ff200506e2cd7"},
    {"live", "gameAppSecret",
     "e4a9b4e4f38b0e86d8cf90a0aa7d05a19e1009e6999b538ee8c2e4adba8bdf176dae4a9bfd2e86c1ae2c2f81f70e7709"},
    {"live", "webAppKey", "3cfb108eae070494a4def0422831d95f2955ed968c774a0e253299e5faaf31a2"},
    {"live", "webAppSecret",
     "88c3a89cdc520a54df875d0405d66bfeff8037ac74ce9ae3f45e615052291ea002404f4dafbc8a6c8f37862aa069b0e0"},
    {"live", "passwordKey", "b1171da19839b9e47dbf27646c6b8b66"},
    {"live", "googleClientId", "367463204079-oagjw2w3lcaih695q1p5oubgthddweqz.apps.googleusercontent.com"},
    {"live", "googleClientSecret", "_-dlA72OxpMFn9GiMdaUVNfq"},
    {"live", "facebookAppId", "7597494245858890"},
    {"live", "facebookAppSecret", "2295a0cfc28b25f0366e60e8572f4a6b"},

    {"common", "credentialFileKey", "2bdb6c8f6ff400c96972b5a8cf6b6314"},
    {"common", "deviceKeySeed", "3f3b17ee9dd40227c04d13a35a2aa979"},
    {"common", "signatureText", "7ks9JVqOyj9X_fVzcr_h#WTiO3qbbnj"},
};

// Keys that qa, sandbox and tirn7 have in common.
bool isSharedKey(const QString& key)
{
    static const QStringList shared = {"launcherAppKey", "launcherAppSecret", "gameAppKey",
                                       "gameAppSecret",  "webAppKey",         "webAppSecret",
                                       "passwordKey"};
    return shared.contains(key);
}

QString builtIn(const QString& group, const QString& key)
{
    for (const Default& d : kDefaults) {
        if (group == QLatin1String(d.group) && key == QLatin1String(d.key))
            return QString::fromLatin1(d.value);
    }
    return {};
}

QString ownGroup(SecretSettings::Environment environment)
{
    switch (environment) {
    case SecretSettings::Environment::Qa: return QStringLiteral("qa");
    case SecretSettings::Environment::Sandbox: return QStringLiteral("sandbox");
    case SecretSettings::Environment::Tirn7: return QStringLiteral("tirn7");
    case SecretSettings::Environment::Live: return QStringLiteral("live");
    case SecretSettings::Environment::Development: break;
    }
    return QStringLiteral("dev");
}

} // namespace

QString SecretSettings::filePath()
{
    const QString fromEnv = qEnvironmentVariable("HVZU_SETTINGS_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // From the kernel's view of the process: the table is filled before any application object.
    // No folder, no file: the built-in values, never a file of the current folder.
    return ProgramPath::folder().isEmpty() ? QString() : ProgramPath::folder() + QStringLiteral("hvzu_settings.ini");
}

QString SecretSettings::groupName(Environment environment, const QString& key)
{
    const bool sharedColumn = environment == Environment::Sandbox || environment == Environment::Tirn7;
    if (sharedColumn && isSharedKey(key))
        return QStringLiteral("qa");
    return ownGroup(environment);
}

QString SecretSettings::value(Environment environment, const QString& key)
{
    const QString group = groupName(environment, key);
    return fromFile(group, key, builtIn(group, key));
}

QString SecretSettings::common(const QString& key)
{
    const QString group = QStringLiteral("common");
    return fromFile(group, key, builtIn(group, key));
}

QString SecretSettings::fromFile(const QString& group, const QString& key, const QString& fallback)
{
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return fallback;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(group + QLatin1Char('/') + key, fallback).toString();
}
