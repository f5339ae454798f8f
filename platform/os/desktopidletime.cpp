#include "desktopidletime.h"

#include <QByteArray>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>


namespace quarn::os {

namespace {

// The connection this process keeps for the question, with the name it was opened for. A
// connection is never closed: closing one whose server has gone would be an I/O error, and
// Xlib's answer to those is to end the process. One whose server went is marked lost (its
// exit handler returns instead of exiting) and left alone; the process keeps at most one per
// display name it was asked about.
struct Connection
{
    QByteArray name;
    Display* display = nullptr;
    bool lost = false;
    bool extension = false;
    XScreenSaverInfo* info = nullptr;
};

void markLost(Display*, void* connection) { static_cast<Connection*>(connection)->lost = true; }

Connection& connection()
{
    static Connection kept;
    const QByteArray wanted = qgetenv("DISPLAY");
    if (kept.name == wanted && (kept.display || wanted.isEmpty()))
        return kept;
    kept = Connection{};
    kept.name = wanted;
    if (wanted.isEmpty())
        return kept;
    kept.display = XOpenDisplay(wanted.constData());
    if (!kept.display)
        return kept;
    XSetIOErrorExitHandler(kept.display, &markLost, &kept);
    int event = 0, error = 0;
    kept.extension = XScreenSaverQueryExtension(kept.display, &event, &error);
    if (kept.extension)
        kept.info = XScreenSaverAllocInfo();
    return kept;
}

} // namespace

std::optional<quint32> DesktopIdleTime::milliseconds()
{
    Connection& kept = connection();
    if (kept.lost || !kept.extension || !kept.info)
        return std::nullopt;
    Display* display = kept.display;
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), kept.info) || kept.lost)
        return std::nullopt;
    return quint32(kept.info->idle);
}

} // namespace quarn::os
