#pragma once

#include "client/widgets/notifybutton.h"

// A tab of the notification list's header.
class NotiHeaderButton : public NotifyButton
{
    Q_OBJECT

public:
    explicit NotiHeaderButton(QWidget* parent = nullptr);
};
