#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

// X's headers go last: their macros (Bool, Status, None) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#undef Bool
#undef Status
#undef None

namespace quarn::test {

// A private X server (Xvfb) on the first free display it finds itself, with a connection of
// the test's own that fakes input through XTest.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_server.kill();
        m_server.waitForFinished(3000);
    }
    bool start()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            return false;
        m_server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        if (!m_server.waitForStarted(5000))
            return false;
        // The number ends with a newline; a read before it may hold only its first digits.
        QByteArray printed;
        while (!printed.contains('\n') && m_server.waitForReadyRead(5000))
            printed += m_server.readAllStandardOutput();
        const QByteArray number = printed.trimmed();
        if (printed.contains('\n') && !number.isEmpty())
            m_name = ":" + number;
        m_display = m_name.isEmpty() ? nullptr : XOpenDisplay(m_name.constData());
        return m_display != nullptr;
    }
    QByteArray name() const { return m_name; }
    void key(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), down ? 1 : 0, 0);
        XFlush(m_display);
    }
    // A pointer move, as a user's mouse would make it.
    void move(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, 0);
        XFlush(m_display);
    }

private:
    QProcess m_server;
    QByteArray m_name;
    Display* m_display = nullptr;
};

} // namespace quarn::test
