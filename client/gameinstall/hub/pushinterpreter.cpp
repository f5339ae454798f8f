#include "pushinterpreter.h"

#include "commandfacade.h"
#include "mainwindowcommands.h"
#include "memberprompts.h"
#include "client/gameinstall/session/sessioncontext.h"

#include "client/core/platformurl.h"
#include "client/core/textlog.h"
#include "client/records/userinfo.h"
#include "client/settings/configstore.h"
#include "platform/os/jsontext.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>

namespace {

constexpr int kMinimumMemoPage = 10;
constexpr int kMemoType = 1;

QString launcherString(const QJsonObject& launcher, const char* key)
{
    return launcher.value(QLatin1String(key)).toString();
}

QString title()
{
    return QCoreApplication::translate("PushInterpreter", "TIRN7");
}

qint64 memberNo()
{
    const HvType::UserInfo* member = SessionContext::user();
    return member ? member->memberInfo().member_no : 0;
}

// The pushed text as the log may hold it: one line, and a "run" URL without its code.
QString forLog(QString text, const QJsonObject& launcher)
{
    const QString url = launcherString(launcher, "protocolhandler");
    if (!url.isEmpty())
        text.replace(url, PlatformUrl::forLog(url));
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

void playNoticeSound()
{
    const conf::ConfigStore* config = SessionContext::config();
    MemberPrompts* prompts = CommandFacade::Instance().prompts();
    if (config && config->noti()->notiSound && prompts)
        prompts->playNoticeSound();
}

} // namespace

PushInterpreter::PushInterpreter()
    : m_refreshTimer(std::make_unique<QTimer>())
{
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshDelayMs);
    QObject::connect(m_refreshTimer.get(), &QTimer::timeout, [this] { refreshMemos(); });
}

PushInterpreter::~PushInterpreter()
{
    m_refreshTimer->stop();
}

void PushInterpreter::setRefreshDelay(int milliseconds)
{
    m_refreshTimer->setInterval(milliseconds);
}

bool PushInterpreter::isRefreshPending() const
{
    return m_refreshTimer->isActive();
}

QString PushInterpreter::noticeLink(const QString& url)
{
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return url;
    return QStringLiteral("http://") + url;
}

bool PushInterpreter::parsingRun(const QString& pushText)
{
    const QJsonDocument json = JsonText::read(pushText.toUtf8());
    const QJsonObject launcher = json.object().value(QLatin1String("launcher")).toObject();
    writeTextLog(QStringLiteral("PushInterpreter::parsingRun   pushData=") + forLog(pushText, launcher));
    if (!json.isObject())
        return true;
    const QString senderType = launcherString(launcher, "sender_type");
    const QString sender = launcherString(launcher, "sender");
    const QString type = launcherString(launcher, "type");
    if (senderType.isEmpty() || sender.isEmpty() || type.isEmpty())
        return false;
    if (type == QLatin1String("protocolhandler")) {
        if (launcher.contains(QLatin1String("protocolhandler")))
            CommandFacade::Instance().parsingProtocolHandlerCommand(launcherString(launcher, "protocolhandler"),
                                                                   CommandFacade::Source::Push);
    } else if (type == QLatin1String("command")) {
        parsingCommand(launcher);
    }
    return true;
}

bool PushInterpreter::parsingCommand(const QJsonObject& launcher)
{
    const QString command = launcherString(launcher, "command");
    const QJsonValue rawValue = launcher.value(QLatin1String("value"));
    const QString value = rawValue.isString() ? rawValue.toString() : QString();
    writeTextLog(QStringLiteral("PushInterpreter::parsingCommand   command=%1,commandValue=%2").arg(command, value));
    CommandFacade& hub = CommandFacade::Instance();
    if (command == QLatin1String("nicknamechange"))
        hub.changeNickname(value);
    else if (command == QLatin1String("profileimagechange"))
        hub.changeProfileImage(value);
    else if (command == QLatin1String("adminnoti"))
        showAdminNotice(rawValue);
    else if (command == QLatin1String("achivementnoti"))
        showAchievement(value);
    else if (command == QLatin1String("kickuserex"))
        hub.kickUser(1, value);
    else if (command == QLatin1String("maintenance"))
        hub.notifyGameMaintenance(value);
    else if (command == QLatin1String("refreshmemo"))
        startMemoRefresh(value);
    return true;
}

void PushInterpreter::showAdminNotice(const QJsonValue& value)
{
    if (!value.isObject()) {
        CommandFacade::Instance().showToast(title(), value.isString() ? value.toString() : QString(), QString());
        return;
    }
    const QJsonObject notice = value.toObject();
    CommandFacade::Instance().showToast(title(), notice.value(QLatin1String("text")).toString(),
                                        noticeLink(notice.value(QLatin1String("url")).toString()));
}

void PushInterpreter::showAchievement(const QString& text)
{
    if (MainWindowCommands* window = CommandFacade::Instance().mainWindow()) {
        window->requestMemoCount(memberNo());
        window->requestMemoList(memberNo(), 0, qMax(window->memoUnreadCount(kMemoType), kMinimumMemoPage));
    }
    CommandFacade::Instance().showToast(title(), text, QString());
}

void PushInterpreter::startMemoRefresh(const QString&)
{
    if (m_refreshTimer->isActive() || m_refreshing)
        return;
    m_refreshTimer->start();
}

void PushInterpreter::refreshMemos()
{
    m_refreshing = true;
    if (MainWindowCommands* window = CommandFacade::Instance().mainWindow()) {
        window->resetMemos(false);
        window->requestMemoCount(memberNo());
        if (window->memoNewCount(kMemoType) > 0)
            window->requestMemoList(memberNo(), 0, qMax(window->memoUnreadCount(kMemoType), kMinimumMemoPage));
        window->setNotiCount(window->memoUnreadTotal());
    }
    playNoticeSound();
    m_refreshing = false;
}
