#pragma once

#include <QString>

// The saved sign-in account on disk: one record "LLL<id>LLL<credential>" (three-digit lengths
// in UTF-16 units, each taken modulo 256), encrypted under the settings' credentialFileKey.
// The credential is the machine-bound form of the password, never the typed text.
class LoginFile
{
public:
    static QString fileName() { return QStringLiteral("zu_log.dat"); }

    // Replaces the file in one step, readable by the user alone.
    static bool write(const QString& path, const QString& id, const QString& credential);
    // False, leaving both texts as they were, when the file cannot be opened or was not
    // written under this key (or was damaged).
    static bool read(const QString& path, QString* id, QString* credential);

    static QString makeRecord(const QString& id, const QString& credential);
    static void parseRecord(const QString& record, QString* id, QString* credential);
};
