#include "updaterbed.h"

#include "platform/os/registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace updatertest {

namespace {

using Files = testplatform::GameVersionFixture::Files;

const QString kKey = QStringLiteral("SOFTWARE\\HVZU");

Files versionFiles(int version, const Files& extra, const Files& self)
{
    Files files = extra;
    files["notice.txt"] = version >= 2 ? "QUARN notice, second edition\n" : "QUARN notice\n";
    files["data/readme.txt"] = "the client's data\n";
    if (version >= 2)
        files["data/extra.txt"] = QByteArray(3000, 'x');
    if (version >= 3) {
        for (auto it = self.begin(); it != self.end(); ++it)
            files[it.key()] = it.value();
    }
    return files;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

UpdaterBed::UpdaterBed(const Files& extraFiles, const Files& selfFiles)
{
    if (!startPublisher(env, platform, m_error))
        return;
    testplatform::GameVersionFixture packer = signedPacker(env, *platform);
    const int versions = selfFiles.isEmpty() ? 2 : 3;
    for (int version = 1; version <= versions; ++version) {
        if (!packer.addVersion(kService, version, versionFiles(version, extraFiles, selfFiles), "quarn")) {
            m_error = packer.error();
            return;
        }
    }
    setLive(2);
    const QString source = sourceFolder(1);
    for (const QString& file : filesBelow(source)) {
        QDir().mkpath(QFileInfo(folder() + file).absolutePath());
        if (!QFile::copy(source + "/" + file, folder() + file)) {
            m_error = "cannot install " + file;
            return;
        }
        QFile::setPermissions(folder() + file, QFile::permissions(source + "/" + file));
    }
    m_ready = true;
}

UpdaterBed::~UpdaterBed()
{
    if (platform)
        platform->stop();
}

QString UpdaterBed::sourceFolder(int version) const
{
    return QStringLiteral("%1/fixtures/sources/%2/%3").arg(env.root()).arg(kService).arg(version);
}

bool UpdaterBed::holds(int version, QString* why) const
{
    const QString source = sourceFolder(version);
    for (const QString& file : filesBelow(source)) {
        if (contentOf(folder() + file) != contentOf(source + "/" + file)) {
            if (why)
                *why = QStringLiteral("%1 is not as in version %2").arg(file).arg(version);
            return false;
        }
    }
    // Version 2 adds a file; an earlier version must not have it.
    if (version < 2 && QFile::exists(folder() + "data/extra.txt")) {
        if (why)
            *why = QStringLiteral("data/extra.txt of a later version is there");
        return false;
    }
    return true;
}

void UpdaterBed::setLive(int version)
{
    platform->fixtures().setState("patchLive", QJsonObject{{QString::number(kService), QString::number(version)}});
}

void UpdaterBed::forgeMeta(int version)
{
    const QString path = QStringLiteral("%1/fixtures/patch/%2/%3/meta.json").arg(env.root()).arg(kService).arg(version);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QJsonObject meta = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    meta["execution"] = "quarn --forged";
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(meta).toJson());
}

QString UpdaterBed::registryValue(const QString& name) const { return updatertest::registryValue(name); }

void UpdaterBed::setRegistryValue(const QString& name, const QString& value)
{
    updatertest::setRegistryValue(name, value);
}

bool startPublisher(quarn::test::TempEnv& env, std::unique_ptr<testplatform::TestPlatform>& platform, QString& error)
{
    QDir().mkpath(env.programDir());
    env.setEnv("HVZU_PROGRAM_DIR", env.programDir().toLocal8Bit());
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root() + "/fixtures";
    // Its keys and the environment file inside the test's folder, where a run in a private
    // namespace with its own /tmp still finds them.
    options.stateDir = env.root() + "/platform";
    QDir().mkpath(options.fixturesDir);
    platform = std::make_unique<testplatform::TestPlatform>(options);
    if (!platform->start()) {
        error = platform->errorString();
        return false;
    }
    env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
    env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", platform->updatePublicKeyFile().toLocal8Bit());
    return true;
}

testplatform::GameVersionFixture signedPacker(const quarn::test::TempEnv& env, testplatform::TestPlatform& platform)
{
    testplatform::GameVersionFixture packer(quarn::test::binDir() + "/vexpack", env.root() + "/fixtures");
    packer.setSigningKey(platform.updateKeyFile());
    return packer;
}

QString registryValue(const QString& name)
{
    return quarn::os::Registry::string(HKEY_CURRENT_USER, kKey, name).value_or(QString());
}

void setRegistryValue(const QString& name, const QString& value)
{
    quarn::os::Registry::setString(HKEY_CURRENT_USER, kKey, name, value);
}

bool waitUntil(const std::function<bool()>& condition, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (condition())
            return true;
        QTest::qWait(50);
    }
    return condition();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace updatertest
