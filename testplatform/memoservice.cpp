#include "memoservice.h"

#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <algorithm>
#include <functional>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kBadRequest = 400;

qint64 number(const QJsonValue& value)
{
    return value.isString() ? value.toString().toLongLong() : qint64(value.toDouble());
}

class MemoBox
{
public:
    explicit MemoBox(Fixtures& fixtures) : m_fixtures(fixtures) {}

    // The member's memos of the kinds (of every kind when anyKind), newest (highest number)
    // first, with read flags applied.
    QList<QJsonObject> memos(qint64 member, const QList<qint64>& kinds, bool anyKind = false) const
    {
        const QJsonValue file = m_fixtures.json("memos.json");
        const QJsonArray all = file.isArray() ? file.toArray() : file.toObject().value("memos").toArray();
        const QJsonArray read = m_fixtures.state("memoRead").toArray();
        QList<QJsonObject> list;
        for (const QJsonValue& item : all) {
            QJsonObject memo = item.toObject();
            if (number(memo.value("tg_id")) != member
                || (!anyKind && !kinds.contains(number(memo.value("memo_type")))))
                continue;
            if (read.contains(double(number(memo.value("memo_sq")))))
                memo.insert("read_yn", "Y");
            memo.remove("tg_id");
            list.append(memo);
        }
        std::sort(list.begin(), list.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return number(a.value("memo_sq")) > number(b.value("memo_sq"));
        });
        return list;
    }

    void markRead(const QList<qint64>& memoNumbers)
    {
        m_fixtures.updateState("memoRead", [&](const QJsonValue& old) {
            QJsonArray read = old.toArray();
            for (const qint64 memo : memoNumbers) {
                if (!read.contains(double(memo)))
                    read.append(double(memo));
            }
            return QJsonValue(read);
        });
    }

private:
    Fixtures& m_fixtures;
};

bool isUnread(const QJsonObject& memo)
{
    return memo.value("read_yn").toString().compare("N", Qt::CaseInsensitive) == 0;
}

QList<qint64> kindsOf(const QJsonObject& parameters)
{
    QList<qint64> kinds;
    for (const QJsonValue& kind : parameters.value("memo_types").toArray())
        kinds.append(number(kind));
    return kinds;
}

using Handler = std::function<QJsonObject(MemoBox&, const QJsonObject& parameters, qint64 member)>;

void route(httplib::Server& server, TestPlatform* p, bool post, const char* path, Handler handler)
{
    auto serve = [p, handler](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, "memo", request);
        const QJsonDocument doc = QJsonDocument::fromJson(ServiceKit::field(captured, "value").toUtf8());
        if (!doc.isObject()) {
            ServiceKit::replyJson(response, ServiceKit::result(kBadRequest, QJsonValue::Undefined, "value is no object"));
            return;
        }
        const QJsonObject parameters = doc.object();
        const auto holder = TokenStore(p->fixtures()).check(parameters.value("access_token").toString());
        // A member reads and changes only their own memos.
        if (!holder || (parameters.contains("tg_id") && number(parameters.value("tg_id")) != holder->memberNo)) {
            ServiceKit::replyJson(response, ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token"));
            return;
        }
        MemoBox box(p->fixtures());
        ServiceKit::replyJson(response, handler(box, parameters, holder->memberNo));
    };
    if (post)
        ServiceKit::post(server, path, serve);
    else
        server.Get(path, serve);
}

QJsonObject count(MemoBox& box, const QJsonObject& parameters, qint64 member)
{
    const QList<QJsonObject> memos = box.memos(member, kindsOf(parameters));
    QJsonObject reply = ServiceKit::result(0);
    reply.insert("count", memos.size());
    reply.insert("count_new", int(std::count_if(memos.begin(), memos.end(), isUnread)));
    return reply;
}

QJsonObject page(MemoBox& box, const QJsonObject& parameters, qint64 member)
{
    const QList<QJsonObject> memos = box.memos(member, kindsOf(parameters));
    const qint64 start = qMax<qint64>(0, number(parameters.value("start_idx")));
    const qint64 rows = qMax<qint64>(0, number(parameters.value("rows")));
    QJsonArray slice;
    for (qint64 i = start; i < memos.size() && i < start + rows; ++i)
        slice.append(memos.at(int(i)));
    QJsonObject reply = ServiceKit::result(0, slice);
    reply.insert("len", memos.size());
    return reply;
}

QJsonObject readOne(MemoBox& box, const QJsonObject& parameters, qint64 member)
{
    const qint64 memo = number(parameters.value("memo_sq"));
    for (const QJsonObject& own : box.memos(member, {}, true)) {
        if (number(own.value("memo_sq")) == memo) {
            box.markRead({memo});
            return ServiceKit::result(0);
        }
    }
    return ServiceKit::result(404, QJsonValue::Undefined, "unknown memo");
}

QJsonObject readAll(MemoBox& box, const QJsonObject& parameters, qint64 member)
{
    QList<qint64> numbers;
    for (const QJsonObject& memo : box.memos(member, kindsOf(parameters)))
        numbers.append(number(memo.value("memo_sq")));
    box.markRead(numbers);
    return ServiceKit::result(0);
}

} // namespace

void MemoService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    route(server, p, false, "/memo/v2.0/get_count", count);
    route(server, p, false, "/memo/v2.0/get", page);
    route(server, p, true, "/memo/v2.0/update_read", readOne);
    route(server, p, true, "/memo/v2.0/update_read_all", readAll);
}

} // namespace testplatform
