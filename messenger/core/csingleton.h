#pragma once

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <type_traits>

// The messenger's process-wide objects, made on first use. A QObject singleton goes when the
// application is about to quit, while the application object still exists; any other goes at
// process exit. Destroy() ends one earlier (the library's teardown, test programs).
template <typename T>
class CSingleton
{
public:
    static T* Instance()
    {
        auto& held = holder();
        if (!held) {
            held.reset(new T);
            if constexpr (std::is_base_of_v<QObject, T>) {
                if (QCoreApplication* app = QCoreApplication::instance())
                    QObject::connect(app, &QCoreApplication::aboutToQuit, held.get(), [] { Destroy(); });
            }
        }
        return held.get();
    }
    static bool exists() { return bool(holder()); }
    static void Destroy() { holder().reset(); }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    static std::unique_ptr<T>& holder()
    {
        static std::unique_ptr<T> held;
        return held;
    }
};
