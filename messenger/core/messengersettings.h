#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Keys, secrets and addresses of the messenger library. Each has its built-in default; a
// deployment replaces any of them in the group [messenger] of the settings file beside the
// program ("hvzu_settings.ini", or the file HVZU_SETTINGS_FILE names). None of the secrets may
// be logged.
//
//   filePassword, fileSalt   the pair that seals "resource.pak" and the encrypted JSON files
//   appKey, appSecret        the messenger application's pair handed to the host for renewals
//   serverHost               the messenger server the protocol client connects to
//   fileHosts                the hosts (and their sub-domains) picture downloads may come from,
//                            separated by commas
//   webHome                  the platform's web site, whose game and timeline pages the friend
//                            list opens through the client
class MessengerSettings
{
public:
    static QString filePath();

    static QByteArray filePassword();
    static QByteArray fileSalt();
    static QByteArray appKey();
    static QByteArray appSecret();
    static QString serverHost();
    static QStringList fileHosts();
    static QString webHome();

private:
    static QString value(const QString& key, const QString& fallback);
};
