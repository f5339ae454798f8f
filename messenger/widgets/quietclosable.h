#pragma once

// A dialog that must end without asking its user when the messenger closes every popup (a
// chat window with a running voice chat would otherwise ask for confirmation).
class QuietClosable
{
public:
    virtual ~QuietClosable() = default;
    // Ends the dialog quietly and leaves it hidden.
    virtual void StopVoiceChat() = 0;
};
