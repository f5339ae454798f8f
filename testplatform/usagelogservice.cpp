#include "usagelogservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <QJsonDocument>

#include <httplib.h>

namespace testplatform {

void UsageLogService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    ServiceKit::post(server, "/quarn", [p](const httplib::Request& request, httplib::Response& response) {
        RecordedRequest captured = ServiceKit::capture(request);
        QJsonParseError error{};
        const QJsonDocument record = QJsonDocument::fromJson(ServiceKit::field(captured, "log").toUtf8(), &error);
        captured.json = error.error == QJsonParseError::NoError && record.isObject()
                            ? QJsonValue(record.object())
                            : QJsonValue(QJsonValue::Undefined);
        p->recorder().record("usagelog", captured);
        ServiceKit::replyJson(response, ServiceKit::result(captured.json.isObject() ? 0 : 400));
    });
}

} // namespace testplatform
