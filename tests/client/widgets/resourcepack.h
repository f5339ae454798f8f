#pragma once

#include "tempenv.h"

#include <QResource>

// The built resource pack, registered once per test program as the client does at start.
inline bool registerResourcePack()
{
    static const bool registered = QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc");
    return registered;
}
