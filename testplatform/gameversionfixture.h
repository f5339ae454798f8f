#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace testplatform {

// Real game versions for the patch API, made at test time with the engine's packer program
// (vexpack) into a fixture folder's "patch/", as the patch service serves them. Each version
// is a map of relative file name to content (a file that starts like a program, "\x7fELF" or
// "#!", is laid out and published runnable). The version document (meta.json) of every
// version also gets the install wizard's keys given in `requirements` (runtimes such as
// "directx", "vcredist", "dotnet", and "migration_reg"/"migration_path").
class GameVersionFixture
{
public:
    using Files = QMap<QString, QByteArray>;

    GameVersionFixture(QString vexpackProgram, QString fixturesDir);

    // Meta documents packed from now on are signed with this Ed25519 key (PEM file), as the
    // updater requires (TestPlatform::updateKeyFile).
    void setSigningKey(const QString& keyFile) { m_signingKey = keyFile; }
    bool addVersion(int service, int version, const Files& files, const QString& execution,
                    const QJsonObject& requirements = QJsonObject());
    QString error() const { return m_error; }
    // Where a version's files were laid out before packing.
    QString sourceFolder(int service, int version) const;

    // A game whose install folder holds the work folder of an install that was stopped
    // halfway: the engine's "__map/" with a part of one file, as a killed client leaves it.
    static bool writeInterruptedInstall(const QString& installFolder);

private:
    bool runPacker(int service, int version, const QString& execution);
    bool addRequirements(int service, int version, const QJsonObject& requirements);

    QString m_vexpack;
    QString m_fixturesDir;
    QString m_signingKey;
    QMap<int, int> m_lastVersion;
    QString m_error;
};

} // namespace testplatform
