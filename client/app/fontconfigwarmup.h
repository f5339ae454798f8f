#pragma once

#include <thread>

// fontconfig's configuration and font cache loaded on a thread of its own from the top of
// main(), while the application object connects to the display and loads its platform: Qt's
// font database, filled for the first window (FirstWindowWarmUp), then finds them loaded
// instead of loading them itself. The load is thread-safe; a second one started before the
// first is done is only wasted work. Waits for its thread when it goes.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};
