#pragma once

#include <QString>

namespace conf {

// One entry of the messenger's skin list.
struct SkinInfo
{
    QString title;
    QString skinNameMain;
    QString skinNameThumb;
};

} // namespace conf
