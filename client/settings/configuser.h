#pragma once

#include "config.h"
#include "credentialfile.h"

namespace conf {

// The saved sign-in data: the id to offer and the machine-bound credential for automatic
// sign-in. They live in "zu_log.dat" of the data folder, never in the JSON settings.
class ConfigUser final : public Config
{
public:
    // Reads the credential file; the object it is given carries nothing.
    void read(const QJsonObject& section) override;

    void setFile(const QString& dataFolder, const CredentialFile& file);
    bool hasFile() const { return m_file.read && m_file.write; }
    QString filePath() const;
    bool readCredentials();
    bool writeCredentials() const;

    static QString fileName() { return QStringLiteral("zu_log.dat"); }

    QString id;
    QString credential;

private:
    QString m_dataFolder;
    CredentialFile m_file;
};

} // namespace conf
