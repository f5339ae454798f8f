// The per-user registry file that the client, the updater and games share, damaged by any of
// them: every key and value the client reads on start, then a write over what was read.
#include "fuzzsupport.h"

#include "platform/os/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using quarn::os::Registry;

namespace {

// Every key below, a few levels deep, with each of its values read as text and as a number.
void walk(const QString& key, int depth)
{
    for (const QString& name : Registry::valueNames(HKEY_CURRENT_USER, key)) {
        Registry::string(HKEY_CURRENT_USER, key, name);
        Registry::dword(HKEY_CURRENT_USER, key, name);
    }
    if (depth >= 4)
        return;
    for (const QString& sub : Registry::subKeys(HKEY_CURRENT_USER, key))
        walk(key + QLatin1Char('\\') + sub, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every read loads the file and every write syncs it: in memory where the machine offers a
    // folder there, so the target runs thousands of inputs a second instead of tens.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/quarn-fuzz-registry-XXXXXX"));
    qputenv("HVZU_REGISTRY_FILE", folder.filePath("registry.json").toLocal8Bit());
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(Registry::filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzz::bytes(data, size));
    file.close();
    walk(QStringLiteral("SOFTWARE"), 0);
    Registry::string(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\HVZU"), QStringLiteral("defaultLang"));
    Registry::setString(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\HVZU"), QStringLiteral("fuzz"), QStringLiteral("1"));
    return 0;
}
