#pragma once

#include "pushtotalkkeys.h"

#include <QObject>

#include <functional>
#include <memory>

class X11KeyWatch;

// The push-to-talk key of the whole messenger: while the stored settings ask for push-to-talk
// it watches the key everywhere on the X display, or, where that cannot be watched, while a
// window of this program has the focus; each change of the state reaches the callback once.
// Key codes stay inside; none is logged or kept beyond the chosen key. GUI thread only.
class PushToTalkHook : public QObject
{
    Q_OBJECT

public:
    enum Source { NoWatch, WholeDisplay, FocusedWindows };

    static PushToTalkHook* Instance();
    ~PushToTalkHook() override;

    // Takes the callback, drops the watch and watches again as the stored settings say now.
    bool Reset(std::function<void(bool)> callback);
    // Whether the library's callback holder holds one; empty from load until the first Reset.
    static bool hasCallback();
    Source source() const { return m_source; }
    bool lastState() const { return m_lastState; }
    // Without a display the focused windows' keys are watched instead (tests force that too).
    void setWholeDisplayAllowed(bool allowed) { m_wholeDisplayAllowed = allowed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PushToTalkHook();
    bool install();
    void uninstall();
    void onKey(int code, bool down);

    PushToTalkKeys m_keys;
    bool m_lastState = false;
    Source m_source = NoWatch;
    bool m_wholeDisplayAllowed = true;
    std::unique_ptr<X11KeyWatch> m_watch;
};
