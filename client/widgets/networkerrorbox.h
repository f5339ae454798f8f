#pragma once

class QWidget;

// The modal box "Failed to connect. Check the network connection." over parent (a window of its
// own when parent is null); returns the box's result (1 for its button).
int showNetworkErrorBox(QWidget* parent);
