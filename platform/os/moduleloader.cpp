#include "moduleloader.h"

#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

#include <map>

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

} // namespace

QString ModuleLoader::fileName(const QString& name)
{
    return QLatin1String("lib") + name + QLatin1String(".so");
}

ModuleLoader::Entry ModuleLoader::entry(const QString& name, const char* symbol, QString* error)
{
    const QMutexLocker guard(&lock());
    const QString file = fileName(name);
    auto found = loaded().find(file);
    if (found == loaded().end()) {
        // A bare file name, opened from this code: the dynamic linker searches the run path of
        // the object that holds it, the one its own libraries were found with.
        void* handle = dlopen(file.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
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
