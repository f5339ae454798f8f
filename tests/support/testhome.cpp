#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quarn::test {

namespace {

// Names the world of the test program that made it, for the test programs it starts in turn.
const char* const kHomeVariable = "QUARN_TEST_HOME";

} // namespace

TestHome::TestHome()
    : m_previousFolder(QDir::currentPath())
{
    QStandardPaths::setTestModeEnabled(true);
    // A helper started by a test (this program again, as a second process) lives in the world
    // of that test, with the folders the test handed it.
    const QString inherited = qEnvironmentVariable(kHomeVariable);
    if (!inherited.isEmpty() && QDir(inherited).exists())
        return;

    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quarn-home-XXXXXX"));
    if (!m_dir->isValid())
        return;
    const struct { const char* variable; const char* folder; } places[] = {
        {"HOME", "home"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& place : places) {
        const QString path = root() + QLatin1Char('/') + QLatin1String(place.folder);
        QDir().mkpath(path);
        qputenv(place.variable, QFile::encodeName(path));
    }
    // Qt refuses a runtime folder others may enter.
    QFile::setPermissions(root() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString work = root() + QStringLiteral("/work");
    QDir().mkpath(work);
    QDir::setCurrent(work);
    // The engine keeps its log and manifests in the program's folder, here the build tree.
    const QString program = root() + QStringLiteral("/program");
    QDir().mkpath(program);
    qputenv("HVZU_PROGRAM_DIR", QFile::encodeName(program));
    qputenv(kHomeVariable, QFile::encodeName(root()));
}

TestHome::~TestHome()
{
    // The folder cannot be removed while it is the current one.
    QDir::setCurrent(m_previousFolder);
}

bool TestHome::isValid() const
{
    return !m_dir || m_dir->isValid();
}

QString TestHome::root() const
{
    return m_dir ? m_dir->path() : qEnvironmentVariable(kHomeVariable);
}

} // namespace quarn::test
