#include "vexgame.h"
#include "testbytes.h"

#include "tools/vex/vexpacker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstring>

namespace vextest {

namespace {

QByteArray lines(int from, int to)
{
    QByteArray text;
    for (int i = from; i < to; ++i)
        text += "line " + QByteArray::number(i) + " of a game text file\n";
    return text;
}

void writeVersion(const QString& folder, int version)
{
    const auto put = [&](const QString& name, const QByteArray& content) {
        const QString path = folder + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
    };
    QByteArray big = randomBytes(11, 300 * 1024);
    if (version >= 2)
        big.replace(1000, 64, randomBytes(12, 64));
    if (version >= 3)
        big.replace(200000, 64, randomBytes(14, 64));
    put("game.exe", big);
    put("data/text.txt", lines(0, version >= 3 ? 6100 : 6000));
    put("data/zeros.bin", QByteArray(200 * 1024, '\0'));
    put("data/deep/sub/small.cfg", "difficulty=" + QByteArray::number(version >= 2 ? 2 : 1) + "\n");
    put("readme", "a game\n");
    put("empty.dat", QByteArray());
    if (version >= 2)
        put("data/new.pak", randomBytes(13, 50 * 1024));
    QDir().mkpath(folder + "/saves");
}

} // namespace

VexGame::VexGame()
{
    env.setEnv("HVZU_PROGRAM_DIR", env.programDir().toLocal8Bit());
    for (int version = 1; version <= 3; ++version) {
        writeVersion(versionFolder(version), version);
        vextools::VexPacker::Options o;
        o.input = versionFolder(version);
        o.output = patchFolder();
        o.service = kService;
        o.version = QString::number(version);
        o.execution = "game.exe";
        o.serviceName = "Test game";
        o.threads = 2;
        if (version > 1) {
            o.previousVersion = QString::number(version - 1);
            o.previousInput = versionFolder(version - 1);
        }
        if (!vextools::VexPacker::pack(o))
            return;
    }
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root() + "/fixtures";
    platform = std::make_unique<testplatform::TestPlatform>(options);
    m_started = platform->start();
    env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    setLive(2);
}

VexGame::~VexGame()
{
    if (platform)
        platform->stop();
}

QString VexGame::versionFolder(int version) const { return env.root() + "/versions/" + QString::number(version); }

void VexGame::setLive(int version)
{
    platform->fixtures().setState("patchLive", QJsonObject{{QString::number(kService), QString::number(version)}});
}

void VexGame::setFaults(const QJsonObject& faults) { platform->fixtures().setState("patchFaults", faults); }

LibVex::VexInfo VexGame::info(const QString& installed, const QString& installRoot) const
{
    LibVex::VexInfo record;
    std::memset(&record, 0, sizeof record);
    copyText(record.version, installed);
    copyText(record.root_folder, installRoot.isEmpty() ? root() : installRoot);
    record.service_code = kService;
    copyText(record.patch_api_url, platform->httpOrigin() + "/apiv1");
    copyText(record.download_url, platform->httpOrigin() + "/game");
    copyText(record.environment, "live");
    return record;
}

bool VexGame::installedAs(int version, const QString& installRoot) const
{
    const QString source = versionFolder(version);
    const QString target = installRoot.isEmpty() ? root() : installRoot;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString other = target + path.mid(source.size());
        if (it.fileInfo().isDir()) {
            if (!QFileInfo(other).isDir())
                return false;
            continue;
        }
        QFile a(path);
        QFile b(other);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

void VexGame::editMeta(int version, const std::function<void(QJsonObject&)>& edit)
{
    editJsonFile(patchFolder() + "/" + QString::number(kService) + "/" + QString::number(version) + "/meta.json", edit);
}

void VexGame::addRecord(int version, const QString& folder)
{
    editMeta(version, [&](QJsonObject& meta) {
        QJsonArray files = meta.value("files").toArray();
        QJsonObject record = files.last().toObject();
        record["folder"] = folder;
        record["num"] = "999";
        files.append(record);
        meta["files"] = files;
    });
}

int VexGame::downloads(const QString& suffix) const
{
    int count = 0;
    for (const auto& request : platform->recorder().records("download")) {
        if (request.path.endsWith(suffix))
            ++count;
    }
    return count;
}

LargestFileWatch::LargestFileWatch(const QString& folder) : m_folder(folder.toStdString())
{
    m_thread = std::thread([this] {
        while (!m_stop) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
                std::error_code sizeError;
                const auto size = static_cast<int64_t>(entry.file_size(sizeError));
                if (!sizeError && size > m_largest)
                    m_largest = size;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
}

LargestFileWatch::~LargestFileWatch() { stop(); }

int64_t LargestFileWatch::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_largest;
}

bool killVexcliAfter(const QStringList& arguments, const QList<QByteArray>& prefixes, int count, QByteArray& seen)
{
    QProcess process;
    process.start(quarn::test::binDir() + "/vexcli", arguments);
    if (!process.waitForStarted())
        return false;
    const auto lines = [&] {
        int found = 0;
        for (const QByteArray& prefix : prefixes)
            found += seen.count("\n" + prefix);
        return found;
    };
    while (lines() < count && process.waitForReadyRead(20000))
        seen += process.readAllStandardOutput();
    process.kill();
    process.waitForFinished();
    return lines() >= count;
}

QByteArray runVexcli(const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.start(quarn::test::binDir() + "/vexcli", arguments);
    const bool ended = process.waitForFinished(60000);
    exitCode = ended ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

QByteArray rerunWithoutFaults(VexGame& game, const QStringList& arguments, int version)
{
    game.setFaults(QJsonObject());
    game.platform->recorder().clearAll();
    int exitCode = -1;
    const QByteArray output = runVexcli(arguments, exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("result=22")) << output.toStdString();
    EXPECT_TRUE(game.installedAs(version));
    return output;
}

int runOnce(VexGame& game, RecordingHandler& handler, const LibVex::VexInfo& info)
{
    (void)game;
    LibVex::LibVexFacade engine;
    startEngine(engine, handler, info);
    return handler.waitForEnd();
}

} // namespace vextest
