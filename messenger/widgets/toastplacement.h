#pragma once

#include <QRect>

// Where the messenger's toasts stand in an available desktop area: columns of 250 x 67 toasts
// from the right edge, rows from the bottom. Every result lies at the area's origin and is
// found without loops that could run away (a very narrow or low area included).
namespace ToastPlacement {

inline constexpr int kWidth = 250;
inline constexpr int kHeight = 67;

int rows(const QRect& area);
int left(const QRect& area, int slot);
QRect restingRect(const QRect& area, int slot);
QRect hiddenRect(const QRect& area, int slot);
QRect startRect(const QRect& area, int slot);

} // namespace ToastPlacement
