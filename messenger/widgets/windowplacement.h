#pragma once

#include <QPoint>

class QPainterPath;
class QWidget;

// Where the messenger's windows go and how they are cut: the n-th window of a cascade from the
// middle of the screen under the cursor, a mask from a painter path, the stays-on-top hint a
// window takes from the one that opened it, and the screen a window stands on.
QPoint cascadeWindowPosition(int n, QWidget* window);
void setWidgetMaskFromPath(QWidget* widget, const QPainterPath& path);
void applyStaysOnTopHint(QWidget* source, QWidget* window);
int screenOfWidget(const QWidget* widget);
