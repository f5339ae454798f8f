#include "patchservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <algorithm>
#include <memory>

namespace testplatform {

namespace {

constexpr int kUnknownService = 404;

QString serviceOf(const RecordedRequest& captured) { return ServiceKit::field(captured, "service_code"); }

QStringList versionsOf(TestPlatform& p, const QString& service)
{
    QStringList versions;
    for (const QJsonValue& v : p.fixtures().json("patch/" + service + "/versions.json").toObject().value("list").toArray())
        versions << v.toString();
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    return versions;
}

// The version a state key forces ({"<service>": "<version>"}), else the list's last.
QString chosenVersion(TestPlatform& p, const char* stateKey, const QString& service, const QStringList& versions)
{
    const QJsonValue forced = p.fixtures().state(stateKey).toObject().value(service);
    if (forced.isString())
        return forced.toString();
    return versions.isEmpty() ? QString() : versions.last();
}

QString liveOf(TestPlatform& p, const QString& service, const QStringList& versions)
{
    return chosenVersion(p, "patchLive", service, versions);
}

QString originOf(TestPlatform& p, const httplib::Request& request)
{
    return request.local_port == p.httpsPort() ? p.httpsOrigin() : p.httpOrigin();
}

QString metaUrl(TestPlatform& p, const httplib::Request& request, const QString& service, const QString& version)
{
    return originOf(p, request) + "/game/" + service + "/" + version + "/meta.json";
}

void replyApi(TestPlatform& p, const httplib::Request& request, const QJsonObject& body, httplib::Response& response);

// The latest-version reply: the live version ("patchLive") with its meta address, or, for
// qa, the QA version ("patchQa"), whose meta document lies at the QA document base, so the
// reply names none.
void latestVersion(TestPlatform& p, const httplib::Request& request, httplib::Response& response, bool qa)
{
    const RecordedRequest captured = ServiceKit::record(p, "patch", request);
    const QString service = serviceOf(captured);
    const QString version = chosenVersion(p, qa ? "patchQa" : "patchLive", service, versionsOf(p, service));
    if (service.isEmpty() || version.isEmpty()) {
        ServiceKit::replyJson(response, ServiceKit::result(kUnknownService, QJsonValue::Undefined, "unknown service"));
        return;
    }
    QJsonObject value;
    value["pid"] = "1";
    value["service_code"] = service;
    if (qa) {
        value["qa_version"] = version;
    } else {
        value["live_version"] = version;
        value["live_project_url"] = metaUrl(p, request, service, version);
    }
    replyApi(p, request, ServiceKit::result(0, value, "OK"), response);
}

void liveVersion(TestPlatform& p, const httplib::Request& request, httplib::Response& response)
{
    latestVersion(p, request, response, false);
}

void qaVersion(TestPlatform& p, const httplib::Request& request, httplib::Response& response)
{
    latestVersion(p, request, response, true);
}

void versionList(TestPlatform& p, const httplib::Request& request, httplib::Response& response)
{
    const RecordedRequest captured = ServiceKit::record(p, "patch", request);
    const QString service = serviceOf(captured);
    const QStringList versions = versionsOf(p, service);
    const QString live = liveOf(p, service, versions);
    if (service.isEmpty() || live.isEmpty()) {
        ServiceKit::replyJson(response, ServiceKit::result(kUnknownService, QJsonValue::Undefined, "unknown service"));
        return;
    }
    const qint64 local = ServiceKit::field(captured, "local_version").toLongLong();
    QJsonArray list;
    for (const QString& version : versions) {
        if (version.toLongLong() > local && version.toLongLong() <= live.toLongLong())
            list.append(QJsonObject{{"version", version}, {"meta_url", metaUrl(p, request, service, version)}});
    }
    replyApi(p, request, ServiceKit::result(0, QJsonObject{{"list", list}}, "OK"), response);
}

// The fault set for a path, counted down when it has "times"; an empty object when none applies.
// The wildcard "*" stands for every payload, never for the API's answers.
QJsonObject takeFault(TestPlatform& p, const QString& path, bool wildcard = true)
{
    QJsonObject fault;
    p.fixtures().updateState("patchFaults", [&](const QJsonValue& old) {
        QJsonObject faults = old.toObject();
        const QString key = faults.contains(path) ? path : (wildcard && faults.contains("*") ? "*" : QString());
        if (key.isEmpty())
            return old;
        QJsonObject entry = faults.value(key).toObject();
        if (entry.contains("times")) {
            const int times = entry.value("times").toInt();
            if (times <= 0)
                return old;
            entry["times"] = times - 1;
            faults[key] = entry;
        }
        fault = entry;
        return QJsonValue(faults);
    });
    return fault;
}

// Answers content with the fault set for it, if any.
void replyFaulted(TestPlatform& p, const QJsonObject& fault, std::shared_ptr<QByteArray> content,
                  const char* contentType, httplib::Response& response)
{
    const QString kind = fault.value("kind").toString();
    const qint64 bytes = fault.value("bytes").toVariant().toLongLong();
    if (kind == "status") {
        response.status = fault.value("status").toInt(500);
        return;
    }
    if (kind == "truncate")
        content->truncate(static_cast<int>(std::clamp<qint64>(bytes > 0 ? bytes : content->size() / 2, 0, content->size())));
    if (kind == "corrupt" && !content->isEmpty())
        (*content)[content->size() / 2] = static_cast<char>((*content)[content->size() / 2] ^ 0x5a);
    const int stallMs = fault.value("ms").toInt(0);
    const bool interrupts = kind == "cut" || kind == "stall";
    auto fired = std::make_shared<bool>(false);
    TestPlatform* platform = &p;
    response.set_content_provider(
        static_cast<size_t>(content->size()), contentType,
        [content, interrupts, kind, bytes, stallMs, platform, fired](size_t offset, size_t length,
                                                                      httplib::DataSink& sink) {
            if (interrupts && !*fired && static_cast<qint64>(offset) >= bytes) {
                *fired = true;
                if (kind == "cut")
                    return false; // the connection goes away mid-file
                if (!platform->sleepUnlessStopped(stallMs))
                    return false;
            }
            size_t end = offset + length;
            if (interrupts && !*fired)
                end = std::min(end, static_cast<size_t>(bytes));
            const size_t chunk = std::min<size_t>(end - offset, 64 * 1024);
            return chunk == 0 || sink.write(content->constData() + offset, chunk);
        });
}

void serveFile(TestPlatform& p, const httplib::Request& request, httplib::Response& response, const QString& path)
{
    ServiceKit::record(p, "download", request);
    const QString file = p.fixtures().filePath("patch" + path);
    auto content = std::make_shared<QByteArray>();
    {
        QFile in(file);
        if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
            response.status = 404;
            return;
        }
        *content = in.readAll();
    }
    replyFaulted(p, takeFault(p, path), content, "application/octet-stream", response);
}

// An API answer, through the fault set for its own path ("/apiv1/<request>") when there is one.
void replyApi(TestPlatform& p, const httplib::Request& request, const QJsonObject& body, httplib::Response& response)
{
    const QJsonObject fault = takeFault(p, QString::fromStdString(request.path), false);
    if (fault.isEmpty()) {
        ServiceKit::replyJson(response, body);
        return;
    }
    auto content = std::make_shared<QByteArray>(QJsonDocument(body).toJson(QJsonDocument::Compact));
    replyFaulted(p, fault, content, "application/json; charset=utf-8", response);
}

} // namespace

void PatchService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    for (const auto& [pattern, handler] :
         {std::make_pair(std::string("/apiv1/get_live_version"), &liveVersion),
          std::make_pair(std::string("/apiv1/get_version_list"), &versionList),
          std::make_pair(std::string("/apiv1/get_qa_version"), &qaVersion)}) {
        const auto serve = [p, handler = handler](const httplib::Request& q, httplib::Response& r) { handler(*p, q, r); };
        ServiceKit::post(server, pattern, serve);
        server.Get(pattern, serve);
    }
    // QA documents at the QA document base: "tovi_<service>/<service>_<version>.json" is the
    // meta document of that version (".sig" its signature).
    server.Get(R"(/game/tovi_(\d+)/(\d+)_(\d+)\.json((?:\.sig)?))", [p](const httplib::Request& q, httplib::Response& r) {
        const QString service = QString::fromStdString(q.matches[1].str());
        if (service != QString::fromStdString(q.matches[2].str())) {
            r.status = 404;
            return;
        }
        serveFile(*p, q, r, "/" + service + "/" + QString::fromStdString(q.matches[3].str()) + "/meta.json"
                                + QString::fromStdString(q.matches[4].str()));
    });
    server.Get("/game/(.+)", [p](const httplib::Request& q, httplib::Response& r) {
        serveFile(*p, q, r, "/" + QString::fromStdString(q.matches[1].str()));
    });
}

} // namespace testplatform
