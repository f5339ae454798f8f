#include "gameversionfixture.h"

#include "platform/vexcore/ed25519.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>

namespace testplatform {

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

} // namespace

GameVersionFixture::GameVersionFixture(QString vexpackProgram, QString fixturesDir)
    : m_vexpack(std::move(vexpackProgram))
    , m_fixturesDir(std::move(fixturesDir))
{
}

QString GameVersionFixture::sourceFolder(int service, int version) const
{
    return QStringLiteral("%1/sources/%2/%3").arg(m_fixturesDir).arg(service).arg(version);
}

bool GameVersionFixture::addVersion(int service, int version, const Files& files, const QString& execution,
                                    const QJsonObject& requirements)
{
    const QString folder = sourceFolder(service, version);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().contains(QLatin1String("..")) || QDir::isAbsolutePath(it.key())) {
            m_error = QStringLiteral("file names stay inside the game: ") + it.key();
            return false;
        }
        if (!writeFile(folder + QLatin1Char('/') + it.key(), it.value())) {
            m_error = QStringLiteral("cannot write ") + it.key();
            return false;
        }
        // Programs (an ELF file or a script) are laid out runnable, so the packer publishes
        // them so.
        if (it.value().startsWith("\x7f" "ELF") || it.value().startsWith("#!"))
            QFile::setPermissions(folder + QLatin1Char('/') + it.key(),
                                  QFile::permissions(folder + QLatin1Char('/') + it.key()) | QFile::ExeOwner
                                      | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
    }
    if (!runPacker(service, version, execution) || !addRequirements(service, version, requirements))
        return false;
    m_lastVersion[service] = version;
    return true;
}

bool GameVersionFixture::runPacker(int service, int version, const QString& execution)
{
    QStringList arguments{"--input",   sourceFolder(service, version), "--output", m_fixturesDir + "/patch",
                          "--service", QString::number(service),       "--version", QString::number(version),
                          "--name",    QStringLiteral("Game %1").arg(service), "--execution", execution,
                          "--threads", "2"};
    if (!m_signingKey.isEmpty())
        arguments << "--sign-key" << m_signingKey;
    if (m_lastVersion.contains(service)) {
        const int previous = m_lastVersion.value(service);
        arguments << "--previous" << QString::number(previous) << "--previous-input" << sourceFolder(service, previous);
    }
    QProcess packer;
    packer.setProcessChannelMode(QProcess::MergedChannels);
    packer.start(m_vexpack, arguments);
    if (!packer.waitForFinished(120000) || packer.exitStatus() != QProcess::NormalExit || packer.exitCode() != 0) {
        m_error = QStringLiteral("vexpack failed: ") + packer.errorString() + " " + QString::fromLocal8Bit(packer.readAll());
        return false;
    }
    return true;
}

bool GameVersionFixture::addRequirements(int service, int version, const QJsonObject& requirements)
{
    if (requirements.isEmpty())
        return true;
    const QString path = QStringLiteral("%1/patch/%2/%3/meta.json").arg(m_fixturesDir).arg(service).arg(version);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no meta document at ") + path;
        return false;
    }
    QJsonObject meta = QJsonDocument::fromJson(in.readAll()).object();
    in.close();
    for (auto it = requirements.begin(); it != requirements.end(); ++it)
        meta.insert(it.key(), it.value());
    if (!writeFile(path, QJsonDocument(meta).toJson()))
        return false;
    // The document changed after packing: sign it again.
    return m_signingKey.isEmpty()
           || VexCore::Ed25519::signFile(VexCore::Ed25519::readPem(m_signingKey.toStdString()), path.toStdString());
}

bool GameVersionFixture::writeInterruptedInstall(const QString& installFolder)
{
    return writeFile(installFolder + QStringLiteral("/__map/tmp/game.exe.part"), QByteArray(4096, 'p'));
}

} // namespace testplatform
