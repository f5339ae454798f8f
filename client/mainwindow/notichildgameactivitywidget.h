#pragma once

#include "notichildwidget.h"

// Game activity: no source fills it yet, so it always shows its empty state.
class NotiChildGameActivityWidget : public NotiChildWidget
{
    Q_OBJECT

public:
    NotiChildGameActivityWidget(QWidget* parent, NotiWidget* owner);

    int updateList(NotiWidget* owner) override;
    QString getShowAllUrl() override;
};
