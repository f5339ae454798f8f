#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace LibVex {

// How many files may be between the start of their download and their placement at once. A
// download worker takes a slot before it fetches; the slot goes with the file through
// decompression or diff decoding and is given back when the file is placed or dropped. When
// the decoders lag, the downloads wait, so fetched payloads (and the jobs that carry them)
// stay bounded whatever the size of the update. A file in flight never waits for another
// file, so every slot comes back.
class InFlightWindow
{
public:
    class Slot
    {
    public:
        Slot() = default;
        ~Slot() { release(); }
        Slot(Slot&& other) noexcept : m_window(other.m_window) { other.m_window = nullptr; }
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        explicit operator bool() const { return m_window != nullptr; }

    private:
        friend class InFlightWindow;
        explicit Slot(InFlightWindow* window) : m_window(window) {}
        void release();

        InFlightWindow* m_window = nullptr;
    };

    // Opens the window for a run with room for limit files (at least one).
    void Open(size_t limit);
    // Wakes every waiting worker; Acquire hands out nothing until the next Open.
    void Close();
    // Blocks until a slot is free; an empty slot once the window is closed.
    Slot Acquire();
    size_t InFlight() const;

private:
    void Release();

    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    size_t m_limit = 1;
    size_t m_inFlight = 0;
    bool m_open = false;
};

} // namespace LibVex
