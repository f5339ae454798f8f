#include "clientfolder.h"

#include "testbytes.h"

#include "platform/vexcore/ed25519.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cstring>

namespace updatertest {

using vextest::copyText;
using vextest::randomBytes;

namespace {

testplatform::GameVersionFixture::Files versionFiles(int version)
{
    testplatform::GameVersionFixture::Files files;
    const bool v2 = version >= 2;
    QByteArray program = randomBytes(1, 120 * 1024);
    if (version >= 3)
        program.replace(5000, 32, randomBytes(2, 32));
    files["hvzu_auto.exe"] = program;
    files["LibAUVex.dll"] = randomBytes(v2 ? 4 : 3, 90 * 1024);
    files["hvzu_auto.exe.cfg"] = "channel=" + QByteArray(v2 ? "2" : "1") + "\n";
    files["tools/hvzu_auto.exe"] = randomBytes(v2 ? 6 : 5, 4096);
    QByteArray client = randomBytes(7, 200 * 1024);
    if (v2)
        client.replace(100, 64, randomBytes(8, 64)); // packed as a diff, fetched whole
    files["client.bin"] = client;
    for (int i = 0; i < 80; ++i) {
        const QString name = QStringLiteral("data/f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
        files[name] = "file " + QByteArray::number(i) + (v2 && i % 2 == 0 ? " second" : " first") + "\n";
    }
    if (v2) {
        files["data/new.pak"] = randomBytes(9, 30 * 1024);
        files["plugins/extra/extra.dat"] = randomBytes(10, 2048); // in folders of its own
    }
    files["readme"] = "the client\n";
    return files;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

QStringList foldersBelow(const QString& folder)
{
    QStringList folders;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(folder.size() + 1);
        if (path != "__map" && !path.startsWith("__map/"))
            folders << path;
    }
    folders.sort();
    return folders;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

ClientFolder::ClientFolder()
{
    env.setEnv("HVZU_PROGRAM_DIR", env.programDir().toLocal8Bit());
    QDir().mkpath(env.programDir());
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root() + "/fixtures";
    QDir().mkpath(options.fixturesDir);
    platform = std::make_unique<testplatform::TestPlatform>(options);
    if (!platform->start()) {
        m_error = platform->errorString();
        return;
    }
    env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", platform->updatePublicKeyFile().toLocal8Bit());
    env.setEnv("LIBAUVEX_QA_META_BASE", (platform->httpsOrigin() + "/game/tovi_").toLocal8Bit());
    testplatform::GameVersionFixture packer(quarn::test::binDir() + "/vexpack", options.fixturesDir);
    packer.setSigningKey(platform->updateKeyFile());
    for (int version = 1; version <= 3; ++version) {
        if (!packer.addVersion(kService, version, versionFiles(version), "client.bin")) {
            m_error = packer.error();
            return;
        }
    }
    setLive(2);
    m_ready = install(1);
}

ClientFolder::~ClientFolder()
{
    if (platform)
        platform->stop();
}

QString ClientFolder::sourceFolder(int version) const
{
    return QStringLiteral("%1/fixtures/sources/%2/%3").arg(env.root()).arg(kService).arg(version);
}

bool ClientFolder::install(int version) const
{
    QDir(root()).removeRecursively();
    const QString source = sourceFolder(version);
    for (const QString& file : filesBelow(source)) {
        const QString target = root() + "/" + file;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source + "/" + file, target))
            return false;
    }
    return true;
}

bool ClientFolder::holds(int version, QString* why) const
{
    const QString source = sourceFolder(version);
    QStringList present;
    for (const QString& file : filesBelow(root())) {
        if (!file.startsWith("__map/") && !file.endsWith("_old") && file != "__applied_meta")
            present << file;
    }
    const QStringList expected = filesBelow(source);
    if (present != expected) {
        if (why)
            *why = QStringLiteral("files differ from version %1: %2 vs %3")
                       .arg(version)
                       .arg(present.join(","), expected.join(","));
        return false;
    }
    if (foldersBelow(root()) != foldersBelow(source)) {
        if (why)
            *why = QStringLiteral("folders differ from version %1: %2").arg(version).arg(foldersBelow(root()).join(","));
        return false;
    }
    for (const QString& file : expected) {
        if (contentOf(root() + "/" + file) != contentOf(source + "/" + file)) {
            if (why)
                *why = QStringLiteral("%1 is not as in version %2").arg(file).arg(version);
            return false;
        }
    }
    return true;
}

QStringList ClientFolder::oldCopies() const
{
    QStringList copies;
    for (const QString& file : filesBelow(root())) {
        if (file.endsWith("_old"))
            copies << file;
    }
    return copies;
}

void ClientFolder::setLive(int version)
{
    platform->fixtures().setState("patchLive", QJsonObject{{QString::number(kService), QString::number(version)}});
}

void ClientFolder::setQa(int version)
{
    platform->fixtures().setState("patchQa", QJsonObject{{QString::number(kService), QString::number(version)}});
}

QString ClientFolder::metaPath(int version) const
{
    return QStringLiteral("%1/fixtures/patch/%2/%3/meta.json").arg(env.root()).arg(kService).arg(version);
}

void ClientFolder::editMeta(int version, const std::function<void(QJsonObject&)>& edit, bool resign)
{
    vextest::editJsonFile(metaPath(version), edit);
    if (resign)
        VexCore::Ed25519::signFile(VexCore::Ed25519::readPem(platform->updateKeyFile().toStdString()),
                                   metaPath(version).toStdString());
}

int ClientFolder::requests(const QString& channel, const QString& pathPart) const
{
    int count = 0;
    for (const auto& request : platform->recorder().records(channel)) {
        if (request.path.contains(pathPart))
            ++count;
    }
    return count;
}

LibVex::VexInfo ClientFolder::info(const QString& installed) const
{
    LibVex::VexInfo record;
    std::memset(&record, 0, sizeof record);
    copyText(record.version, installed);
    copyText(record.root_folder, root());
    record.service_code = kService;
    copyText(record.patch_api_url, platform->httpsOrigin() + "/apiv1");
    copyText(record.download_url, platform->httpsOrigin() + "/game");
    copyText(record.environment, "live");
    return record;
}

int runUpdate(ClientFolder& folder, vextest::RecordingHandler& handler, const QString& installed,
              LibVex::lastVersionInfo* reported)
{
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, folder.info(installed));
    const int end = handler.waitForEnd();
    if (reported)
        *reported = engine.GetLastVersionInfo();
    return end;
}

} // namespace updatertest
