#pragma once

#include "testplatform/service.h"

#include <QJsonObject>
#include <QString>

namespace httplib {
struct Response;
}

namespace testplatform {

class TestPlatform;

// The member API below "/oauth/api" and "/api/info" of the talk and verify web-API libraries
// (channel "talk"), the messenger REST API below "/msg/v1.0" and the friend-group list
// "/api/ex/group/mygroup/list" (channel "messenger"), and the messenger's usage-log collector
// "/quarngames" (channel "messengerlog", json = the record).
//
// Switch "replyScript": {"/exact/path": [reply, ...]} - each request of the path is recorded,
// then takes the next reply of its list ({"json": ...} or {"text": "..."}) until the list is
// used up; the service answers normally after that.
class TalkService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;

    // Consumes the next scripted reply of the path into the response; false when none is left.
    static bool scripted(TestPlatform& platform, const QString& path, httplib::Response& response);

private:
    static void installMemberApi(httplib::Server& server, TestPlatform& platform);
    static void installMessengerApi(httplib::Server& server, TestPlatform& platform);
    static void installCollector(httplib::Server& server, TestPlatform& platform);
};

} // namespace testplatform
