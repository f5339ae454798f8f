#include "killbed.h"

#include "updaterbed.h"

#include "testplatform/gameversionfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <algorithm>
#include <csignal>

namespace updatertest {

namespace {

using Files = testplatform::GameVersionFixture::Files;

constexpr int kDataFiles = 200;

QByteArray client(int version)
{
    return "#!/bin/sh\n# the client, version " + QByteArray::number(version)
           + "\necho started >> \"$(dirname \"$0\")/../client_starts\"\n";
}

Files versionFiles(int version)
{
    Files files;
    const QByteArray updater = contentOf(quarn::test::binDir() + "/hvzu_auto");
    // Bytes after the program's end change its hash, not what it does.
    files["hvzu_auto"] = version == 1 ? updater : updater + "\nupdater of version 2\n";
    files["hvzu.rcc"] = contentOf(quarn::test::binDir() + "/hvzu.rcc");
    files["quarn"] = client(version);
    for (int i = 0; i < kDataFiles; ++i) {
        // Every changed file keeps its size: only its hash tells the versions apart.
        const int edition = version == 2 && i % 5 != 0 ? 2 : 1;
        files[QStringLiteral("data/d%1/f%2.dat").arg(i % 10).arg(i, 3, 10, QLatin1Char('0'))] =
            QByteArray("data file ") + QByteArray::number(i) + " of edition " + QByteArray::number(edition) + "\n"
            + QByteArray(200 + i, char('a' + i % 26));
    }
    if (version == 2) {
        files["tools/helper"] = "#!/bin/sh\nexit 0\n";
        files["data/new/extra.dat"] = QByteArray(5000, 'n');
    }
    return files;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

KillBed::KillBed()
{
    env.setEnv("HOME", env.root().toLocal8Bit());
    if (!startPublisher(env, platform, m_error))
        return;
    testplatform::GameVersionFixture packer = signedPacker(env, *platform);
    for (int version = 1; version <= 2; ++version) {
        if (!packer.addVersion(kService, version, versionFiles(version), "quarn")) {
            m_error = packer.error();
            return;
        }
    }
    platform->fixtures().setState("patchLive", QJsonObject{{QString::number(kService), "2"}});
    m_ready = install(1);
}

KillBed::~KillBed()
{
    for (const qint64 pid : processesFrom(folder()))
        ::kill(pid_t(pid), SIGKILL);
    waitUntil([&] { return processesFrom(folder()).isEmpty(); }, 10000);
    if (platform)
        platform->stop();
}

QString KillBed::sourceFolder(int version) const
{
    return QStringLiteral("%1/fixtures/sources/%2/%3/").arg(env.root()).arg(kService).arg(version);
}

bool KillBed::install(int version)
{
    QDir(env.programDir()).removeRecursively();
    const QString source = sourceFolder(version);
    for (const QString& file : filesBelow(source)) {
        QDir().mkpath(QFileInfo(folder() + file).absolutePath());
        if (!QFile::copy(source + file, folder() + file)
            || !QFile::setPermissions(folder() + file, QFile::permissions(source + file)))
            return fail(&m_error, "cannot install " + file);
    }
    setRegistryValue("main_version", QString::number(version));
    return true;
}

bool KillBed::holds(int version, QString* why) const
{
    const QString source = sourceFolder(version);
    QStringList present = filesBelow(folder());
    // The engine's proof of the version, its log and what a failed run keeps for the next.
    present.removeAll("__applied_meta");
    present.removeAll("LibVex_log.log");
    present.erase(std::remove_if(present.begin(), present.end(), [](const QString& f) { return f.startsWith("__map/"); }),
                  present.end());
    if (present != filesBelow(source))
        return fail(why, QStringLiteral("not the files of version %1: %2").arg(version).arg(present.join(",")));
    for (const QString& file : present) {
        if (contentOf(folder() + file) != contentOf(source + file))
            return fail(why, QStringLiteral("%1 is not as in version %2").arg(file).arg(version));
        if (QFile::permissions(folder() + file) != QFile::permissions(source + file))
            return fail(why, QStringLiteral("%1 has another mode than in version %2").arg(file).arg(version));
    }
    return true;
}

bool KillBed::programsRunnable(QString* why) const
{
    // No file of the installed version is ever missing, not even between two renames.
    for (const QString& file : filesBelow(sourceFolder(1))) {
        if (!QFileInfo(folder() + file).isFile())
            return fail(why, file + " is missing");
    }
    for (const char* program : {"hvzu_auto", "quarn"}) {
        const QString path = folder() + program;
        const QFileInfo info(path);
        if (!info.isFile() || !info.isExecutable())
            return fail(why, QStringLiteral("%1 is missing or not runnable").arg(program));
        const QByteArray content = contentOf(path);
        if (content != contentOf(sourceFolder(1) + program) && content != contentOf(sourceFolder(2) + program))
            return fail(why, QStringLiteral("%1 is of no version").arg(program));
    }
    return true;
}

int KillBed::clientStarts() const
{
    return contentOf(env.root() + "/client_starts").count("started\n");
}

void KillBed::refuseLatestVersion(bool refuse)
{
    const QJsonObject busy{{"json", QJsonObject{{"result", "503"}, {"message", "busy"}}}};
    platform->fixtures().setState("answers",
                                  refuse ? QJsonObject{{"/apiv1/get_live_version", busy}} : QJsonObject());
}

UpdaterRun::UpdaterRun(const KillBed& bed, const QString& faultHold) : m_bed(bed)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LIBAUVEX_FAULT_HOLD");
    if (!faultHold.isEmpty())
        environment.insert("LIBAUVEX_FAULT_HOLD", faultHold);
    m_process.setProcessEnvironment(environment);
    m_process.setReadChannel(QProcess::StandardError);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(bed.folder() + "hvzu_auto", QStringList());
    m_process.waitForStarted();
}

UpdaterRun::~UpdaterRun() { killAll(); }

bool UpdaterRun::waitForText(const QByteArray& text, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_output.contains(text) && clock.elapsed() < ms) {
        if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) {
            m_output += m_process.readAllStandardError();
            break;
        }
        m_output += m_process.readAllStandardError();
    }
    return m_output.contains(text);
}

void UpdaterRun::killAll()
{
    for (int round = 0; round < 3; ++round) {
        for (const qint64 pid : processesFrom(m_bed.folder()))
            ::kill(pid_t(pid), SIGKILL);
    }
    m_process.waitForFinished(10000);
    waitUntil([&] { return processesFrom(m_bed.folder()).isEmpty(); }, 10000);
}

bool UpdaterRun::waitForCompletion(int clientStartsBefore, int ms)
{
    return waitUntil(
        [&] {
            m_output += m_process.readAllStandardError();
            return m_bed.clientStarts() > clientStartsBefore && processesFrom(m_bed.folder()).isEmpty();
        },
        ms);
}

QList<qint64> processesFrom(const QString& folder)
{
    QList<qint64> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QString program = QFileInfo("/proc/" + entry + "/exe").symLinkTarget();
        if (program.startsWith(folder))
            found << pid;
    }
    return found;
}

} // namespace updatertest
