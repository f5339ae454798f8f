#include "x11keywatch.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {

constexpr int kVkShift = 160;
constexpr int kVkControl = 162;
constexpr int kVkAlt = 164;

} // namespace

X11KeyWatch::X11KeyWatch(KeyHandler handler)
    : m_handler(std::move(handler))
{
}

X11KeyWatch::~X11KeyWatch()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

bool X11KeyWatch::open()
{
    if (m_display)
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &m_opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return false;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    m_display = display;
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11KeyWatch::readEvents);
    return true;
}

int X11KeyWatch::codeOf(unsigned keycode) const
{
    const KeySym symbol = XkbKeycodeToKeysym(m_display, KeyCode(keycode), 0, 0);
    switch (symbol) {
    case XK_Shift_L:
    case XK_Shift_R:
        return kVkShift;
    case XK_Control_L:
    case XK_Control_R:
        return kVkControl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return kVkAlt;
    default:
        return int(symbol);
    }
}

void X11KeyWatch::readEvents()
{
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(m_display, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            const int code = codeOf(unsigned(raw->detail));
            const bool down = cookie->evtype == XI_RawKeyPress;
            XFreeEventData(m_display, cookie);
            if (m_handler)
                m_handler(code, down);
            continue;
        }
        XFreeEventData(m_display, cookie);
    }
}
