#include "crashcollectorservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <httplib.h>

namespace testplatform {

void CrashCollectorService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    ServiceKit::post(server, "/upload", [p](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, "crashupload", request);
        ServiceKit::replyJson(response, ServiceKit::result(captured.body.isEmpty() ? 400 : 0), captured.body.isEmpty() ? 400 : 200);
    });
}

} // namespace testplatform
