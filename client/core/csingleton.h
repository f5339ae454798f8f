#pragma once

// Base of the client's process-wide services. The one object of T is built on the first call
// of Instance and destroyed at process exit, after main has returned. C++ makes the first
// construction thread-safe.
template <typename T>
class CSingleton
{
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }

    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

protected:
    CSingleton() = default;
    ~CSingleton() = default;
};
