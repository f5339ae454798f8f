#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

namespace quarn::test {

// A private world for one test: a program folder, a registry file, a runtime folder and a
// config home, each pointed at by the variables the code reads. Everything is put back on
// destruction, so tests stay independent of each other and of the user's real files.
class TempEnv
{
public:
    TempEnv();
    ~TempEnv();
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    QString root() const { return m_dir.path(); }
    QString programDir() const { return m_dir.path() + "/program"; }
    QString registryFile() const { return m_dir.path() + "/registry.json"; }
    QString runtimeDir() const { return m_dir.path() + "/runtime"; }
    QString configHome() const { return m_dir.path() + "/config"; }

    // Sets a variable for the life of this object; the old value comes back afterwards.
    void setEnv(const char* name, const QByteArray& value);
    // Writes a file below root(), making its folders; returns its full path.
    QString writeFile(const QString& relativePath, const QByteArray& content) const;
    // Makes the folder (programDir() when empty; made when missing) the current one, as start-up
    // makes the data folder current; the old current folder comes back on destruction.
    void enterFolder(const QString& folder = QString());

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, std::pair<bool, QByteArray>> m_saved;
    QString m_savedCurrent;
};

// Folder of the build tree (bin/, lib/, tests/), for tests that start our own programs.
QString buildDir();
QString binDir();

} // namespace quarn::test
