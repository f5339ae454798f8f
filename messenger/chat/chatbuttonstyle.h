#pragma once

#include <QString>

// The style of a chat window button drawn in four pictures "<base>_nor.png" (normal and
// disabled), "_hover.png" and "_press.png".
QString chatFourStepStyle(const QString& base);
