#pragma once

#include <QString>
#include <QStringList>

namespace testplatform {

class Fixtures;

// The platform's side of the secrets it shares with the client: application pairs, the
// password key and the game-log signature. They come from the same settings as the client's
// (platform/os SecretSettings: built-in defaults, "hvzu_settings.ini" or HVZU_SETTINGS_FILE),
// for the deployment named by the setting "environment" (dev, qa, sandbox, tirn7, live; live
// by default, which is what the client always selects).
class PlatformSecrets
{
public:
    explicit PlatformSecrets(const Fixtures& fixtures) : m_fixtures(fixtures) {}

    // Whether key and secret form one of the named pairs ("launcher", "game", "web").
    bool isApplicationPair(const QString& key, const QString& secret, const QStringList& roles) const;
    QString passwordKey() const;
    QString signatureText() const;

    // The sign-in password field decrypted with the password key; false when it does not
    // decrypt. Without the cipher library in the build the field is taken as it is.
    bool decryptPassword(const QString& field, QString* password) const;
    // The password field as a client sends it, for tests that sign in without the client.
    QString sealPassword(const QString& password) const;

    // Any per-deployment value of SecretSettings by its key.
    QString value(const QString& key) const;

private:
    const Fixtures& m_fixtures;
};

} // namespace testplatform
