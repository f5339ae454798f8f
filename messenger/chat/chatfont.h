#pragma once

#include <QFont>

// The font the chat's widgets take: the home panel's while the messenger runs, else the
// application's; with a pixel size when one is given, always preferring antialiasing.
QFont chatFont(int pixelSize = -1);
