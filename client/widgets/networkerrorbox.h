#pragma once

class QWidget;

// The modal box "Failed to connect. Check the network connection." over parent (a window of its
// own when parent is null); returns the box's result (1 for its button). When the server's
// certificate was refused it says that the server could not be verified instead.
int showNetworkErrorBox(QWidget* parent, bool serverUnverified = false);
