#pragma once

#include "client/gameinstall/hub/memberprompts.h"

// The command hub's questions as the client's message boxes over the main window (or over
// nothing while none is registered), its alert and sound, and the system browser.
class MemberPromptBoxes : public MemberPrompts
{
public:
    void tellGameRunning() override;
    bool confirmGameDelete() override;
    void alertWindow() override;
    void playNoticeSound() override;
    void openInBrowser(const QUrl& url) override;
};
