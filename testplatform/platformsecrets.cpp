#include "platformsecrets.h"

#include "fixtures.h"

#include "platform/os/secretsettings.h"

#include "platform/hvencrypt/hvencrypt.h"

#include <string>

namespace testplatform {

namespace {

SecretSettings::Environment environmentNamed(const QString& name)
{
    if (name == "dev")
        return SecretSettings::Environment::Development;
    if (name == "qa")
        return SecretSettings::Environment::Qa;
    if (name == "sandbox")
        return SecretSettings::Environment::Sandbox;
    if (name == "tirn7")
        return SecretSettings::Environment::Tirn7;
    return SecretSettings::Environment::Live;
}

} // namespace

QString PlatformSecrets::value(const QString& key) const
{
    return SecretSettings::value(environmentNamed(m_fixtures.setting("environment").toString()), key);
}

bool PlatformSecrets::isApplicationPair(const QString& key, const QString& secret, const QStringList& roles) const
{
    if (key.isEmpty())
        return false;
    for (const QString& role : roles) {
        if (key == value(role + "AppKey") && secret == value(role + "AppSecret"))
            return true;
    }
    return false;
}

QString PlatformSecrets::passwordKey() const
{
    return value("passwordKey");
}

QString PlatformSecrets::signatureText() const
{
    return SecretSettings::common("signatureText");
}

bool PlatformSecrets::decryptPassword(const QString& field, QString* password) const
{
    std::string plain;
    if (!DecryptAES(field.toStdString(), passwordKey().toStdString(), plain))
        return false;
    *password = QString::fromStdString(plain);
    return true;
}

QString PlatformSecrets::sealPassword(const QString& password) const
{
    return QString::fromStdString(EncryptAES(password.toStdString(), passwordKey().toStdString()));
}

} // namespace testplatform
