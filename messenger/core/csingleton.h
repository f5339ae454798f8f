#pragma once

#include "singletonregistry.h"

#include <utility>

// The messenger's process-wide objects, made on first use and ended by SingletonRegistry: the
// last made first, when the application is about to quit (while it still exists) or at the
// library's end. Destroy() ends one earlier (the library's teardown, test programs). While the
// singletons are being destroyed, Instance() makes none: it answers null for one that is gone,
// so code reached from a destructor asks exists() first.
template <typename T>
class CSingleton
{
public:
    static T* Instance()
    {
        if (!s_held && !SingletonRegistry::closing()) {
            s_held = new T;
            SingletonRegistry::enlist(&CSingleton::Destroy);
        }
        return s_held;
    }
    static bool exists() { return s_held != nullptr; }
    static void Destroy()
    {
        SingletonRegistry::remove(&CSingleton::Destroy);
        delete std::exchange(s_held, nullptr);
    }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    // A plain pointer: nothing but the registry ends the object, in its order.
    inline static T* s_held = nullptr;
};
