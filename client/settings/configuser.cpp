#include "configuser.h"

namespace conf {

void ConfigUser::read(const QJsonObject&)
{
    readCredentials();
}

void ConfigUser::setFile(const QString& dataFolder, const CredentialFile& file)
{
    m_dataFolder = dataFolder;
    m_file = file;
}

QString ConfigUser::filePath() const
{
    return m_dataFolder + QLatin1Char('/') + fileName();
}

bool ConfigUser::readCredentials()
{
    if (!m_file.read || m_dataFolder.isEmpty())
        return false;
    QString readId = id;
    QString readCredential = credential;
    if (!m_file.read(filePath(), &readId, &readCredential))
        return false;
    id = readId;
    credential = readCredential;
    return true;
}

bool ConfigUser::writeCredentials() const
{
    if (!m_file.write || m_dataFolder.isEmpty())
        return false;
    return m_file.write(filePath(), id, credential);
}

} // namespace conf
