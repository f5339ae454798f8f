#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace HV::Voice {

// A sound device without hardware: what is queued with Say() is what the microphone records,
// and what the speaker plays is kept for TakeHeard(). 48 kHz mono 16-bit PCM both ways. Used
// where the machine has no sound device, and by tests to hear what a peer said.
class MemoryAudio
{
public:
    static constexpr int kSampleRate = 48000;
    static const std::wstring& DeviceName();

    // Queues samples for the microphone to record, after what is already queued.
    void Say(const std::vector<int16_t>& pcm);
    // Up to count recorded samples; fewer (or none) once the queue runs dry.
    std::vector<int16_t> Record(size_t count);
    size_t PendingToSay() const;

    void Play(const int16_t* pcm, size_t count);
    // Everything played since the last call.
    std::vector<int16_t> TakeHeard();

private:
    mutable std::mutex m_mutex;
    std::deque<int16_t> m_toSay;
    std::vector<int16_t> m_heard;
};

} // namespace HV::Voice
