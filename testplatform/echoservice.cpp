#include "echoservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <httplib.h>

namespace testplatform {

void EchoService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    server.Get("/", [p](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, "echo", request);
        const QString configured = p->fixtures().setting("publicIp").toString();
        ServiceKit::replyText(response, configured.isEmpty() ? captured.remoteAddress : configured);
    });
}

} // namespace testplatform
