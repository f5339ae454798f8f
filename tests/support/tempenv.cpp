#include "tempenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>

namespace quarn::test {

TempEnv::TempEnv()
    : m_dir(QDir::tempPath() + "/quarn-test-XXXXXX")
{
    for (const QString& path : {programDir(), runtimeDir(), configHome()})
        QDir().mkpath(path);
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HVZU_REGISTRY_FILE", registryFile().toLocal8Bit());
    setEnv("XDG_RUNTIME_DIR", runtimeDir().toLocal8Bit());
    setEnv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
}

TempEnv::~TempEnv()
{
    if (!m_savedCurrent.isEmpty())
        QDir::setCurrent(m_savedCurrent);
    for (const auto& [name, old] : m_saved) {
        if (old.first)
            qputenv(name.constData(), old.second);
        else
            qunsetenv(name.constData());
    }
}

void TempEnv::setEnv(const char* name, const QByteArray& value)
{
    const QByteArray key(name);
    if (m_saved.find(key) == m_saved.end())
        m_saved[key] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    qputenv(name, value);
}

void TempEnv::enterFolder(const QString& folder)
{
    if (m_savedCurrent.isEmpty())
        m_savedCurrent = QDir::currentPath();
    const QString path = folder.isEmpty() ? programDir() : folder;
    QDir().mkpath(path);
    QDir::setCurrent(path);
}

QString TempEnv::writeFile(const QString& relativePath, const QByteArray& content) const
{
    const QString path = root() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QString buildDir()
{
    const QByteArray fromCtest = qgetenv("QUARN_BUILD_DIR");
    if (!fromCtest.isEmpty())
        return QString::fromLocal8Bit(fromCtest);
    // Run by hand from build/tests.
    return QFileInfo(QCoreApplication::applicationDirPath() + "/..").canonicalFilePath();
}

QString binDir() { return buildDir() + "/bin"; }

} // namespace quarn::test
