#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
struct _XDisplay;

// Watches every key press and release of the X display, whichever window has the focus, with
// the X input extension's raw key events (no grab, no root rights). Keys are reported as the
// codes the push-to-talk settings store, and go nowhere else.
class X11KeyWatch : public QObject
{
    Q_OBJECT

public:
    using KeyHandler = std::function<void(int code, bool down)>;

    explicit X11KeyWatch(KeyHandler handler);
    ~X11KeyWatch() override;

    // False when there is no X display or it lacks the input extension 2.0.
    bool open();
    bool isOpen() const { return m_display != nullptr; }

private:
    void readEvents();
    int codeOf(unsigned keycode) const;

    KeyHandler m_handler;
    _XDisplay* m_display = nullptr;
    int m_opcode = 0;
    QSocketNotifier* m_notifier = nullptr;
};
