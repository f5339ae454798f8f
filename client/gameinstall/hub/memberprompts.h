#pragma once

#include <QUrl>

// What the command hub and the push interpreter need of the member's desktop: the questions
// before a delete and the things only the widget layer does (the window's alert, the notice
// sound, the system browser). The main window's layer answers; without an answerer nothing is
// asked, so nothing is deleted, and nothing is shown, played or opened. GUI thread.
class MemberPrompts
{
public:
    virtual ~MemberPrompts() = default;

    // The game cannot be deleted while it runs: the member is told so.
    virtual void tellGameRunning() = 0;
    // Whether the member wants the game deleted.
    virtual bool confirmGameDelete() = 0;
    // Draws the member's eye to the client's window.
    virtual void alertWindow() = 0;
    virtual void playNoticeSound() = 0;
    virtual void openInBrowser(const QUrl& url) = 0;
};
