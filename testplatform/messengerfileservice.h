#pragma once

#include "service.h"

namespace testplatform {

// What the messenger library asks of the platform over plain web requests: the member's
// purchased games, game-friend recommendations, picture uploads to the file service and the
// downloads of those pictures.
class MessengerFileService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
