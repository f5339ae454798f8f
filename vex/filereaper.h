#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LibVex {

// Frees the blocks of files the run no longer needs on threads of its own. Removing the last
// name of a file frees its blocks at once, and on a disk mounted with online discard that waits
// for the discard (milliseconds a file): a worker that replaced an installed file or removed a
// payload would sit out each of them. Here the name goes at once, as before, while the file is
// held open; its last close, on a reaper thread, frees the blocks. Nothing changes on the disk
// but the moment the blocks go back: a crash meanwhile leaves only nameless files, which the
// file system frees when it mounts.
class FileReaper
{
public:
    // At most this many files wait; beyond it the caller frees its own (as without a reaper).
    static constexpr size_t kMaxWaiting = 256;

    FileReaper() = default;
    ~FileReaper();
    FileReaper(const FileReaper&) = delete;
    FileReaper& operator=(const FileReaper&) = delete;

    void Start(int threads);
    // Every file still waiting is freed before it returns.
    void Stop();

    // unlink(path), the blocks freed later; 0, or -1 with errno set as unlink sets it.
    int Unlink(const std::string& path);
    // The file now named path (none: -1), held so that renaming over it does not free it.
    int Hold(const std::string& path) const;
    // Gives back what Hold returned, once the rename is done (or failed).
    void Release(int held);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<int> m_waiting;
    std::vector<std::thread> m_threads;
    bool m_running = false;
};

} // namespace LibVex
