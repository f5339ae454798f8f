#include "pelmarksdk.h"

#include "eventhandler.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int kTransportFailure = -1;
constexpr int kTimeoutSeconds = 10;
const char* const kUnreachable = R"({"result_code":-1,"message":"the lobby service cannot be reached"})";

enum class Op {
    Session, List, Request, Create, Join, Leave, SetServer, GetServer, SetData, GetData, DelData, Ready, Start
};

const char* path(Op op)
{
    switch (op) {
    case Op::Session: return "/lobby/v1.0/session";
    case Op::List: return "/lobby/v1.0/list";
    case Op::Request: return "/lobby/v1.0/request";
    case Op::Create: return "/lobby/v1.0/create";
    case Op::Join: return "/lobby/v1.0/join";
    case Op::Leave: return "/lobby/v1.0/leave";
    case Op::SetServer: return "/lobby/v1.0/gameserver/set";
    case Op::GetServer: return "/lobby/v1.0/gameserver/get";
    case Op::SetData: return "/lobby/v1.0/data/set";
    case Op::GetData: return "/lobby/v1.0/data/get";
    case Op::DelData: return "/lobby/v1.0/data/delete";
    case Op::Ready: return "/lobby/v1.0/ready";
    case Op::Start: return "/lobby/v1.0/start";
    }
    return "";
}

using Fields = std::function<void(rapidjson::Writer<rapidjson::StringBuffer>&)>;

struct Job
{
    Op op;
    int request;
    std::string body;
};

std::string text(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

} // namespace

struct PelmarkSdk::Session
{
    EventHandler* handler = nullptr;
    unsigned int gameNo = 0;
    std::uint64_t memberNo = 0;
    std::string userId;
    std::string address;
    std::string countryCode;
    std::string origin;
    std::string sessionId;

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    bool started = false;
    int nextRequest = 1;
    std::thread worker;

    ~Session() { stop(); }

    int queue(Op op, const Fields& fields)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        writer.Key("game_no");
        writer.Uint(gameNo);
        writer.Key("member_no");
        writer.Uint64(memberNo);
        if (fields)
            fields(writer);
        writer.EndObject();
        std::lock_guard<std::mutex> guard(lock);
        if (!started || stopping)
            return -1;
        jobs.push_back({op, nextRequest++, buffer.GetString()});
        wake.notify_one();
        return 0;
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
            jobs.clear();
            wake.notify_one();
        }
        if (worker.joinable())
            worker.join();
    }

    void run()
    {
        httplib::Client client(origin);
        client.set_connection_timeout(kTimeoutSeconds);
        client.set_read_timeout(kTimeoutSeconds);
        if (origin.rfind("https://", 0) == 0) {
            client.enable_server_certificate_verification(true);
            if (const char* ca = std::getenv("HVZU_CA_FILE"); ca && *ca)
                client.set_ca_cert_path(ca);
        }
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            perform(client, job);
        }
    }

    std::string withSession(const Job& job) const
    {
        rapidjson::Document body;
        body.Parse(job.body.c_str());
        body.AddMember("session", rapidjson::Value(sessionId.c_str(), body.GetAllocator()), body.GetAllocator());
        return text(body);
    }

    void perform(httplib::Client& client, const Job& job)
    {
        const auto response = client.Post(path(job.op), withSession(job), "application/json");
        if (!response || response->status != 200) {
            deliver(job, kTransportFailure, kUnreachable);
            return;
        }
        rapidjson::Document reply;
        reply.Parse(response->body.c_str());
        // A reply the SDK cannot read is handed on as it came; the handler decides.
        if (!reply.IsObject()) {
            deliver(job, kTransportFailure, response->body);
            return;
        }
        const int code = reply.HasMember("result_code") && reply["result_code"].IsInt() ? reply["result_code"].GetInt()
                                                                                         : kTransportFailure;
        if (job.op == Op::Session && reply.HasMember("session") && reply["session"].IsString())
            sessionId = reply["session"].GetString();
        rapidjson::Value events(rapidjson::kArrayType);
        if (reply.HasMember("events") && reply["events"].IsArray()) {
            events = reply["events"];
            reply.RemoveMember("events");
        }
        deliver(job, code, text(reply));
        for (const rapidjson::Value& event : events.GetArray())
            deliverEvent(job, event);
    }

    void deliverEvent(const Job& job, const rapidjson::Value& event)
    {
        if (!event.IsObject() || !event.HasMember("event") || !event["event"].IsString() || !event.HasMember("data"))
            return;
        const std::string name = event["event"].GetString();
        const std::string data = text(event["data"]);
        if (name == "lobby_info")
            handler->onLobbyInfo(data.c_str(), job.request);
        else if (name == "lobby_users")
            handler->onLobbyUsers(data.c_str(), job.request);
    }

    void deliver(const Job& job, int code, const std::string& json)
    {
        const char* t = json.c_str();
        const int r = job.request;
        switch (job.op) {
        case Op::Session: handler->onStarted(code, t); break;
        case Op::List: handler->onLobbyList(code, t, r); break;
        case Op::Request: handler->onRequestLobby(code, t, r); break;
        case Op::Create: handler->onCreateLobby(code, t, r); break;
        case Op::Join: handler->onJoinLobby(code, t, r); break;
        case Op::Leave: handler->onLeaveLobby(code, t, r); break;
        case Op::SetServer: handler->onSetGameServer(code, t, r); break;
        case Op::GetServer: handler->onGetGameServer(code, t, r); break;
        case Op::SetData: handler->onSetLobbyData(code, t, r); break;
        case Op::GetData: handler->onGetLobbyData(code, t, r); break;
        case Op::DelData: handler->onDelLobbyData(code, t, r); break;
        case Op::Ready: handler->onSetUserReady(code, t, r); break;
        case Op::Start: handler->onStartGame(code, t, r); break;
        }
    }
};

PelmarkSdk::PelmarkSdk() = default;

PelmarkSdk::~PelmarkSdk() = default;

bool PelmarkSdk::init(EventHandler* handler, unsigned int gameNo, std::uint64_t memberNo, const char* userId,
                      const char* address, const char* countryCode, bool)
{
    if (!handler || d)
        return false;
    d = std::make_unique<Session>();
    d->handler = handler;
    d->gameNo = gameNo;
    d->memberNo = memberNo;
    d->userId = userId ? userId : "";
    d->address = address ? address : "";
    d->countryCode = countryCode ? countryCode : "";
    return true;
}

bool PelmarkSdk::start(const char* host, unsigned int port, bool secure)
{
    if (!d || d->worker.joinable() || !host || !*host || port == 0 || port > 65535)
        return false;
    d->origin = std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(port);
    {
        std::lock_guard<std::mutex> guard(d->lock);
        d->started = true;
    }
    d->worker = std::thread([session = d.get()] { session->run(); });
    Session* session = d.get();
    return d->queue(Op::Session, [session](auto& w) {
               w.Key("user_id");
               w.String(session->userId.c_str());
               w.Key("address");
               w.String(session->address.c_str());
               w.Key("country_cd");
               w.String(session->countryCode.c_str());
           })
           == 0;
}

void PelmarkSdk::end()
{
    if (d)
        d->stop();
}

void PelmarkSdk::deinit()
{
    d.reset();
}

namespace {

Fields lobbyField(unsigned int lobby)
{
    return [lobby](auto& w) {
        w.Key("lobby_no");
        w.Uint(lobby);
    };
}

} // namespace

int PelmarkSdk::request_lobby_list()
{
    return d ? d->queue(Op::List, {}) : -1;
}

int PelmarkSdk::request_lobby(unsigned int lobby)
{
    return d ? d->queue(Op::Request, lobbyField(lobby)) : -1;
}

int PelmarkSdk::create_lobby(unsigned int kind, unsigned int value)
{
    return d ? d->queue(Op::Create,
                        [kind, value](auto& w) {
                            w.Key("kind");
                            w.Uint(kind);
                            w.Key("value");
                            w.Uint(value);
                        })
             : -1;
}

int PelmarkSdk::join_lobby(unsigned int lobby)
{
    return d ? d->queue(Op::Join, lobbyField(lobby)) : -1;
}

int PelmarkSdk::leave_lobby(unsigned int lobby)
{
    return d ? d->queue(Op::Leave, lobbyField(lobby)) : -1;
}

int PelmarkSdk::set_gameserver(unsigned int lobby, unsigned int address, unsigned int port)
{
    return d ? d->queue(Op::SetServer,
                        [lobby, address, port](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("address");
                            w.Uint(address);
                            w.Key("port");
                            w.Uint(port);
                        })
             : -1;
}

int PelmarkSdk::get_gameserver(unsigned int lobby)
{
    return d ? d->queue(Op::GetServer, lobbyField(lobby)) : -1;
}

int PelmarkSdk::set_lobbydata(unsigned int lobby, const char* key, const char* value)
{
    const std::string k = key ? key : "";
    const std::string v = value ? value : "";
    return d ? d->queue(Op::SetData,
                        [lobby, k, v](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("key");
                            w.String(k.c_str());
                            w.Key("value");
                            w.String(v.c_str());
                        })
             : -1;
}

int PelmarkSdk::get_lobbydata(unsigned int lobby, const char* key)
{
    const std::string k = key ? key : "";
    return d ? d->queue(Op::GetData,
                        [lobby, k](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("key");
                            w.String(k.c_str());
                        })
             : -1;
}

int PelmarkSdk::del_lobbydata(unsigned int lobby, const char* key)
{
    const std::string k = key ? key : "";
    return d ? d->queue(Op::DelData,
                        [lobby, k](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("key");
                            w.String(k.c_str());
                        })
             : -1;
}

int PelmarkSdk::set_userdata_ready(unsigned int lobby, bool ready)
{
    return d ? d->queue(Op::Ready,
                        [lobby, ready](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("ready");
                            w.Bool(ready);
                        })
             : -1;
}

int PelmarkSdk::start_game(unsigned int lobby, bool start)
{
    return d ? d->queue(Op::Start,
                        [lobby, start](auto& w) {
                            w.Key("lobby_no");
                            w.Uint(lobby);
                            w.Key("start");
                            w.Bool(start);
                        })
             : -1;
}
