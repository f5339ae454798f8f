#pragma once

#include "notichildwidget.h"

// Notices, the ten with the highest memo numbers, highest first.
class NotiChildNotiWidget : public NotiChildWidget
{
    Q_OBJECT

public:
    NotiChildNotiWidget(QWidget* parent, NotiWidget* owner);

    int updateList(NotiWidget* owner) override;
    QString getShowAllUrl() override;
};
