#pragma once

#include <QtGlobal>

#include <optional>

namespace quarn::os {

// Milliseconds since the last keyboard or mouse input anywhere on the desktop, as the X
// server's screen-saver extension counts it (input to every program, games included). Empty
// where there is no X display or the server lacks the extension; callers then fall back on
// the input they see themselves. The display named by DISPLAY is opened once and kept; a
// change of DISPLAY opens the new one. GUI thread only.
class DesktopIdleTime
{
public:
    static std::optional<quint32> milliseconds();
};

} // namespace quarn::os
