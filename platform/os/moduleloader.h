#pragma once

#include <QString>

// The parts of a program that only some runs need (the client's messenger once a member has
// signed in, the provider's pages of a social sign-in, the sound output) are shared modules of
// ours, loaded at their first use, so that a start loads only what its first window needs. A
// module is looked up the way the program's own libraries are: in the library folders its run
// path names, "../lib" from the program's folder as installed, the build's library folder in
// the build tree. The module and our libraries beside it are checked before they are mapped, so
// that a file cut short or overwritten is refused rather than the end of the run.
class ModuleLoader
{
public:
    // "lib<name>.so", the file a module is looked up by.
    static QString fileName(const QString& name);
    // The entry point `symbol` (C linkage) of the module called name, which is loaded on the
    // first call and kept for the rest of the run; null, with the reason in error, when the file
    // is missing, cannot be loaded (damaged, a library of its own missing) or lacks the entry.
    // Any thread.
    using Entry = void (*)();
    static Entry entry(const QString& name, const char* symbol, QString* error);
    // The same for a module file named by its path.
    static Entry entryAt(const QString& file, const char* symbol, QString* error);

    // The object that a module's entry `Object* symbol(int version)` hands out for the version
    // of the interfaces its caller was built with; null, with the reason in error, also when
    // the module was built for another version.
    template <typename Object>
    static Object* object(const QString& name, const char* symbol, int version, QString* error)
    {
        return objectFrom<Object>(entry(name, symbol, error), fileName(name), version, error);
    }
    template <typename Object>
    static Object* objectAt(const QString& file, const char* symbol, int version, QString* error)
    {
        return objectFrom<Object>(entryAt(file, symbol, error), file, version, error);
    }

private:
    template <typename Object>
    static Object* objectFrom(Entry found, const QString& file, int version, QString* error)
    {
        if (!found)
            return nullptr;
        Object* const object = reinterpret_cast<Object* (*)(int)>(found)(version);
        if (!object && error)
            *error = QStringLiteral("the module %1 was built for another version of this program").arg(file);
        return object;
    }
};
