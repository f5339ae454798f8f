#pragma once

#include "client/widgets/qtransparentscrollbar.h"

// The vertical scroll bar of a settings page: the kit's see-through bar kept (almost) fully
// visible, so the user sees at once that a page goes on below.
class ConfigScrollBar : public QTransparentScrollBar
{
    Q_OBJECT

public:
    explicit ConfigScrollBar(QWidget* parent = nullptr);

    // At rest and under the pointer alike.
    static constexpr double kOpacity = 0.9999999999;
};
