#pragma once

// Which library threads this is: a host may end the library from inside a callback, on one of
// the library's own threads. That thread cannot be joined by the teardown it runs; it is let go
// instead, and the loop it returns to ends without touching the engine again.

namespace HV {
namespace P2P {

class ThreadMark
{
public:
    // Marks the calling thread as one of owner's threads.
    static void Set(const void* owner);
    static bool IsOwnedBy(const void* owner);
    // The teardown running on this thread lets it go: its loop must return at once.
    static void Release();
    static bool Released();
};

} // namespace P2P
} // namespace HV
