#pragma once

#include "notichildwidget.h"

// Messages left while away, the ten with the highest memo numbers.
class NotiChildUnreadMemoWidget : public NotiChildWidget
{
    Q_OBJECT

public:
    NotiChildUnreadMemoWidget(QWidget* parent, NotiWidget* owner);

    int updateList(NotiWidget* owner) override;
    QString getShowAllUrl() override;
};
