#include "notiheaderbutton.h"

NotiHeaderButton::NotiHeaderButton(QWidget* parent)
    : NotifyButton(parent)
{
}
