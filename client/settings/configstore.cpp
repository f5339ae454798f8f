#include "configstore.h"

#include "configfile.h"

#include <QDir>
#include <QFileInfo>

namespace conf {

namespace {

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}


} // namespace

ConfigStore::ConfigStore(const QString& dataFolder)
    : m_dataFolder(withoutTrailingSlash(dataFolder))
    , m_general(std::make_unique<ConfigGeneral>(m_dataFolder))
    , m_noti(std::make_unique<ConfigNoti>())
    , m_messenger(std::make_unique<ConfigMessenger>())
    , m_user(std::make_unique<ConfigUser>())
    , m_gamming(std::make_unique<ConfigGamming>())
    , m_record(std::make_unique<ConfigRecord>())
    , m_folder(m_dataFolder)
{
    m_user->setFile(m_dataFolder, CredentialFile{});
}

ConfigStore::~ConfigStore()
{
    waitForUser();
}

void ConfigStore::waitForUser() const
{
    if (m_userRead.valid())
        m_userRead.get();
}

ConfigUser* ConfigStore::user() const
{
    waitForUser();
    return m_user.get();
}

void ConfigStore::setCredentialFile(const CredentialFile& file)
{
    waitForUser();
    m_user->setFile(m_dataFolder, file);
}

bool ConfigStore::load(const QString& folder)
{
    if (!folder.isEmpty())
        m_folder = withoutTrailingSlash(folder);
    const QJsonObject root = m_folder.isEmpty() ? QJsonObject() : ConfigFile::read(m_folder + QLatin1Char('/') + mainFileName());
    const auto section = [&root](const char* key) { return root.value(QLatin1String(key)).toObject(); };
    if (root.contains(QLatin1String(ConfigGeneral::key())))
        m_general->read(section(ConfigGeneral::key()));
    if (root.contains(QLatin1String(ConfigNoti::key())))
        m_noti->read(section(ConfigNoti::key()));
    if (root.contains(QLatin1String(ConfigMessenger::key())))
        m_messenger->read(section(ConfigMessenger::key()));
    // The saved sign-in pair never comes from the JSON file, whatever a "user" member holds.
    waitForUser();
    // Where no thread can be had, the read runs when the pair is first asked for.
    m_userRead = std::async(std::launch::async | std::launch::deferred, [user = m_user.get()] { user->readCredentials(); });
    loadOverlay();
    return true;
}

bool ConfigStore::loadOverlay()
{
    const QString path = m_folder + QLatin1Char('/') + overlayFileName();
    if (m_folder.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QJsonObject root = ConfigFile::read(path);
    if (root.contains(QLatin1String(ConfigGamming::key())))
        m_gamming->read(root.value(QLatin1String(ConfigGamming::key())).toObject());
    if (root.contains(QLatin1String(ConfigRecord::key())))
        m_record->read(root.value(QLatin1String(ConfigRecord::key())).toObject());
    return true;
}

bool ConfigStore::save(bool withOverlay, const QString& folder)
{
    if (!folder.isEmpty())
        m_folder = withoutTrailingSlash(folder);
    // Without a folder there is nowhere to write: never the current folder or Qt's idea of ours.
    if (m_folder.isEmpty())
        return false;

    QJsonObject main;
    m_general->write(main);
    m_noti->write(main);
    m_messenger->write(main);

    waitForUser();
    bool ok = !m_user->hasFile() || m_user->writeCredentials();

    QJsonObject overlay;
    m_gamming->write(overlay);
    m_record->write(overlay);

    ok = ConfigFile::write(m_folder + QLatin1Char('/') + mainFileName(), main) && ok;
    if (withOverlay) {
        const QString path = m_folder + QLatin1Char('/') + overlayFileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        ok = ConfigFile::write(path, overlay) && ok;
        m_record->makeFolder();
    }
    return ok;
}

void ConfigStore::setUserAccount(const QString& id, const QString& credential)
{
    m_account.id = id;
    m_account.credential = credential;
}

void ConfigStore::getUserAccount(QString& id, QString& credential) const
{
    id = m_account.id;
    credential = m_account.credential;
}

} // namespace conf
