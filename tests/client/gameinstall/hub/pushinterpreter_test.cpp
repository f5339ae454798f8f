#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/hub/pushinterpreter.h"
#include "testplatform/pushmessages.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QUrlQuery>

#include <QSignalSpy>

using launchtest::ApplicationDouble;
using launchtest::LaunchFixture;
using launchtest::MainWindowDouble;
using launchtest::waitUntil;

namespace {

QString push(const QJsonObject& launcher)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"launcher", launcher}}).toJson());
}

QJsonObject command(const QString& name, const QJsonValue& value)
{
    return QJsonDocument::fromJson(testplatform::PushMessages::command(name, value).toUtf8())
        .object()
        .value("launcher")
        .toObject();
}

QByteArray exchange(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray* body)
{
    QNetworkReply* reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

} // namespace

class Push : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
        CommandFacade::Instance().registerObject(&window, "MainWindow");
    }

    ApplicationDouble application;
    MainWindowDouble window;
    PushInterpreter& interpreter = PushInterpreter::Instance();
};

TEST_F(Push, RequiresItsSenderFields)
{
    for (const char* missing : {"sender_type", "sender", "type"}) {
        QJsonObject launcher = command("maintenance", "11");
        launcher.remove(missing);
        EXPECT_FALSE(interpreter.parsingRun(push(launcher))) << missing;
        launcher.insert(missing, "");
        EXPECT_FALSE(interpreter.parsingRun(push(launcher))) << missing << " empty";
    }
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(interpreter.parsingRun("not json")) << "a text that is no JSON is dropped quietly";
    EXPECT_TRUE(interpreter.parsingRun(push(command("nosuchcommand", "x"))));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Push, CommandsReachTheirTargets)
{
    QSignalSpy names(&window, &MainWindowDouble::signalChangedUserName);
    QSignalSpy images(&window, &MainWindowDouble::signalChangedUserImage);
    QSignalSpy logout(&window, &MainWindowDouble::logoutRequired);

    interpreter.parsingRun(push(command("maintenance", "11")));
    interpreter.parsingRun(push(command("nicknamechange", "Kimmy")));
    interpreter.parsingRun(push(command("profileimagechange", "http://img/1.png")));
    interpreter.parsingRun(push(command("refreshcontents", "x")));
    EXPECT_EQ(window.calls.value(0), "onGameMaintenance 11");
    EXPECT_EQ(member->getNickname(), "Kimmy");
    EXPECT_EQ(member->getProfileImage(), "http://img/1.png");
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(images.count(), 1);

    interpreter.parsingRun(push(command("kickuserex", "elsewhere")));
    EXPECT_EQ(kicks, QStringList{"1 1 elsewhere"});
    EXPECT_EQ(logout.count(), 1);
}

TEST_F(Push, AdminNoticesBecomeToastsWithWebLinks)
{
    struct Row
    {
        const char* description;
        QJsonValue value;
        const char* toast;
    };
    const Row rows[] = {
        {"an address without scheme gets the plain web scheme",
         QJsonObject{{"text", "News"}, {"url", "www.example.com/n"}}, "showNotify TIRN7|News|http://www.example.com/n|3000"},
        {"a secure address in capitals is kept", QJsonObject{{"text", "A"}, {"url", "HTTPS://example.com"}},
         "showNotify TIRN7|A|HTTPS://example.com|3000"},
        {"a missing address is only the plain prefix", QJsonObject{{"text", "B"}}, "showNotify TIRN7|B|http://|3000"},
        {"a script address is no web address of its own",
         QJsonObject{{"text", "C"}, {"url", "javascript:alert(1)"}}, "showNotify TIRN7|C|http://javascript:alert(1)|3000"},
        {"a text value has no link", QJsonValue("plain"), "showNotify TIRN7|plain||3000"},
    };
    for (const Row& row : rows) {
        window.calls.clear();
        interpreter.parsingRun(push(command("adminnoti", row.value)));
        EXPECT_EQ(window.calls, QStringList{row.toast}) << row.description;
    }
}

TEST_F(Push, MemoRefreshesWithinTheDelayAreOne)
{
    interpreter.setRefreshDelay(200);
    window.newCount = 2;
    window.unreadCount = 12;
    for (int i = 0; i < 3; ++i)
        interpreter.parsingRun(push(command("refreshmemo", "")));
    EXPECT_TRUE(interpreter.isRefreshPending());
    ASSERT_TRUE(waitUntil([this] { return !interpreter.isRefreshPending(); }));
    EXPECT_EQ(window.calls, (QStringList{"resetMemos 0", "requestMemoCount 100001", "requestMemoList 100001 0 12",
                                         "setNotiCount 12"}));
    interpreter.setRefreshDelay(PushInterpreter::kRefreshDelayMs);
}

TEST_F(Push, PushesQueuedByThePlatformRunInTheirOrder)
{
    for (const QString& text : {testplatform::PushMessages::command("maintenance", "11"),
                                testplatform::PushMessages::command("nicknamechange", "Kimmy"),
                                testplatform::PushMessages::command("maintenance", "14", "admin", "")}) {
        QNetworkRequest request(QUrl(platform->httpOrigin() + "/__test/push"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QByteArray body = QJsonDocument(QJsonObject{{"member_no", kMember}, {"text", text}}).toJson();
        exchange(manager, request, &body);
    }
    QUrl pending(platform->httpOrigin() + "/push/v1.0/pending");
    pending.setQuery(QUrlQuery{{"access_token", WebapiCert::Instance().getAccessToken()}});
    const QJsonArray texts =
        QJsonDocument::fromJson(exchange(manager, QNetworkRequest(pending), nullptr)).object().value("value").toArray();
    ASSERT_EQ(texts.size(), 3);
    QList<bool> accepted;
    for (const QJsonValue& text : texts)
        accepted.append(interpreter.parsingRun(text.toString()));
    EXPECT_EQ(accepted, (QList<bool>{true, true, false})) << "a push without its sender is refused";
    EXPECT_EQ(window.calls, QStringList{"onGameMaintenance 11"});
    EXPECT_EQ(member->getNickname(), "Kimmy");
    EXPECT_TRUE(QJsonDocument::fromJson(exchange(manager, QNetworkRequest(pending), nullptr))
                    .object().value("value").toArray().isEmpty())
        << "taken pushes are gone";
}

TEST_F(Push, PlatformUrlsRunLikeAHandedOverUrl)
{
    interpreter.parsingRun(testplatform::PushMessages::protocolHandler("hvzu://showconfig"));
    EXPECT_EQ(application.configPages, QList<int>{2});

    interpreter.parsingRun(testplatform::PushMessages::protocolHandler("hvzu://kickuser/1/bye"));
    EXPECT_EQ(kicks, QStringList{"1 1 bye"}) << "the platform's push channel may sign the member out";
}
