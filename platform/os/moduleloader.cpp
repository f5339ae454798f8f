#include "moduleloader.h"

#include "elfcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <dlfcn.h>
#include <link.h>

#include <map>
#include <vector>

namespace {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

// A module stays loaded once loaded: the objects it made live to the end of the run.
std::map<QString, void*>& loaded()
{
    static std::map<QString, void*> modules;
    return modules;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString lastError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

// The folders the dynamic linker looks in for the program's own libraries, in its order: the
// library path of the environment, the program's run path ("../lib" from its folder as
// installed), the system's folders.
QStringList searchFolders()
{
    void* const program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<char> buffer(size.dls_size);
    auto* const info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return {};
    QStringList folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        folders.append(QString::fromLocal8Bit(info->dls_serpath[i].dls_name));
    return folders;
}

// The module and the libraries of ours it needs (those beside it), checked before any is
// mapped; the system's libraries are the system's.
bool checkTree(const QString& path, QSet<QString>& seen, QString* error)
{
    if (seen.contains(path))
        return true;
    seen.insert(path);
    QStringList needed;
    if (!ElfCheck::loadable(path, &needed, error))
        return false;
    const QDir folder = QFileInfo(path).dir();
    for (const QString& name : needed) {
        const QString beside = folder.filePath(name);
        if (QFileInfo(beside).isFile() && !checkTree(beside, seen, error))
            return false;
    }
    return true;
}

} // namespace

QString ModuleLoader::fileName(const QString& name)
{
    return QLatin1String("lib") + name + QLatin1String(".so");
}

ModuleLoader::Entry ModuleLoader::entry(const QString& name, const char* symbol, QString* error)
{
    const QString file = fileName(name);
    const QStringList folders = searchFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo(path).isFile())
            return entryAt(path, symbol, error);
    }
    setError(error, QStringLiteral("the module %1 cannot be loaded: it is in none of the program's library folders (%2)")
                        .arg(file, folders.join(QLatin1String(", "))));
    return nullptr;
}

ModuleLoader::Entry ModuleLoader::entryAt(const QString& file, const char* symbol, QString* error)
{
    const QMutexLocker guard(&lock());
    auto found = loaded().find(file);
    if (found == loaded().end()) {
        QSet<QString> seen;
        QString reason;
        if (!checkTree(file, seen, &reason)) {
            setError(error, QStringLiteral("the module %1 cannot be loaded: %2").arg(file, reason));
            return nullptr;
        }
        void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            setError(error, QStringLiteral("the module %1 cannot be loaded: %2").arg(file, lastError()));
            return nullptr;
        }
        found = loaded().emplace(file, handle).first;
    }
    dlerror();
    void* const address = dlsym(found->second, symbol);
    if (!address) {
        setError(error, QStringLiteral("the module %1 has no entry %2").arg(file, QLatin1String(symbol)));
        return nullptr;
    }
    return reinterpret_cast<Entry>(address);
}
