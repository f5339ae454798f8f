#pragma once

#include "notichildwidget.h"

class QPushButton;

// Friend requests, youngest first, the ten whose sender ids sort first.
class NotiChildFriendWidget : public NotiChildWidget
{
    Q_OBJECT

public:
    NotiChildFriendWidget(QWidget* parent, NotiWidget* owner);

    int updateList(NotiWidget* owner) override;
    QString getShowAllUrl() override;

private:
    QPushButton* m_unused;
};
