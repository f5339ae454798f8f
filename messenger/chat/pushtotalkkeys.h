#pragma once

#include <optional>

// Turns key presses and releases into the push-to-talk state. The key is one code, or a first
// code held while the second is pressed. Codes are the ones the voice settings store: 160, 162
// and 164 for Shift, Control and Alt (either side), the key's own code otherwise (letters in
// either case count as one key). A press that completes the key opens the microphone once
// however long it is held; the release of any key closes it again.
class PushToTalkKeys
{
public:
    void configure(int firstKey, int secondKey);
    bool configured() const { return m_first != 0; }

    // The new state when this event changes it.
    std::optional<bool> keyDown(int code);
    std::optional<bool> keyUp(int code);
    bool isDown() const { return m_down; }

    static int normalized(int code);

private:
    int m_first = 0;
    int m_second = 0;
    bool m_down = false;
    // Only whether the first key is held is kept; no other key is remembered.
    bool m_firstHeld = false;
};
