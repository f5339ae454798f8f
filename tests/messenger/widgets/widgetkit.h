#pragma once

#include "messengertestenv.h"

#include "messenger/core/pakreader.h"
#include "messenger/widgets/packresources.h"

#include <gtest/gtest.h>

namespace quarn::test {

// A private program folder with the built resource pack loaded and its pictures registered.
class WidgetKitEnv : public MessengerTestEnv
{
public:
    WidgetKitEnv()
    {
        loaded = PakReader::Instance()->initFrom(folder() + "/resource.pak") == PakReader::Ok;
        pictures = PackResources::install();
    }
    bool loaded = false;
    bool pictures = false;
};

} // namespace quarn::test
