#pragma once

// A private X server (Xvfb) on the first free display it finds itself, with keys made through
// XTest, for the tests that need a real X display without a window manager or compositor.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None
#undef Bool
#undef Status

namespace {

class PrivateDisplay
{
public:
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
        while (m_name.isEmpty() && m_server.waitForReadyRead(5000)) {
            const QByteArray number = m_server.readAllStandardOutput().trimmed();
            if (!number.isEmpty())
                m_name = ":" + number;
        }
        m_display = m_name.isEmpty() ? nullptr : XOpenDisplay(m_name.constData());
        return m_display != nullptr;
    }
    QByteArray name() const { return m_name; }
    void key(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), down ? 1 : 0, 0);
        XFlush(m_display);
    }

private:
    QProcess m_server;
    QByteArray m_name;
    Display* m_display = nullptr;
};

} // namespace
