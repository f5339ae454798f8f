#include "homeexpandwidget.h"

#include "addfrienddialog.h"
#include "blockfrienddialog.h"
#include "invitechat.h"
#include "categorywidget.h"
#include "friendlinks.h"
#include "friendlistmodel.h"
#include "myfriendtree.h"
#include "platform/os/jsontext.h"
#include "profilewidget.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhub.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/loadingwidget.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QUrl>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

namespace HV {
namespace MessengerUI {

namespace {

// The profile band's height; the category bar and the loading indicator fill the rest.
constexpr int kBandHeight = 89;

} // namespace

HomeExpandWidget::HomeExpandWidget(QWidget* parent, HVMsgLibInterface* bridge) : HomeWidget(parent, bridge)
{
    getMessengerContext()->homeWidget = this;
    CreateWidgets();
}

HomeExpandWidget::~HomeExpandWidget()
{
    if (getMessengerContext()->homeWidget == this)
        getMessengerContext()->homeWidget = nullptr;
}

void HomeExpandWidget::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_profile = new ProfileWidget(this);
    m_profile->setFixedHeight(kBandHeight);
    layout->addWidget(m_profile);
    setStyleSheet(CSS::Instance()->getGeneralStyle("background_expand"));
    m_friends = new FriendListModel(bridge(), this);
    m_categories = new CategoryWidget(this, m_friends);
    m_tree = m_categories->friendTree();
    layout->addWidget(m_categories, 1);
    connect(m_categories, &CategoryWidget::signal_OnSelectedCategory, this, &HomeExpandWidget::slot_OnPopup,
            Qt::QueuedConnection);
    connect(m_profile, &ProfileWidget::signal_PresenceChanged, this, &HomeExpandWidget::ChangeMyPresence);
    connect(m_profile, &ProfileWidget::signal_ShowPopup, this, [this] { SetPanelFixed(true); });
    connect(m_profile, &ProfileWidget::signal_HidePopup, this, [this] { SetPanelFixed(false); });
    connect(m_profile, &ProfileWidget::signal_MouseReleaseEvent, this, &HomeExpandWidget::OpenMyTimeline);
    // Outside the layout: it lies over the friend list while the messenger connects.
    auto* loading = new LoadingWidget(this, QStringLiteral("loading_01.gif"));
    loading->hide();
    setLoadingWidget(loading);
}

void HomeExpandWidget::resizeEvent(QResizeEvent* event)
{
    loadingWidget()->setGeometry(0, kBandHeight, width(), qMax(0, height() - kBandHeight));
    HomeWidget::resizeEvent(event);
}

void HomeExpandWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(255, 255, 255, 255));
    }
    QWidget::paintEvent(event);
}

void HomeExpandWidget::slot_OnPopup(CategoryWidget::CategoryType type)
{
    switch (type) {
    case CategoryWidget::CreatingChat: {
        const auto dialog = std::make_shared<InviteChat>(this, InviteChat::tr("CREATING CHAT"), std::list<std::string>());
        if (dialog->exec() != 1)
            break;
        std::list<QString> chosen;
        for (const std::string& id : dialog->GetSelectedUserList())
            chosen.push_back(QString::fromStdString(id));
        if (!chosen.empty())
            ChatDialog::ShowChat(ChatManager::Instance()->OpenMultiChatFromInvite(chosen));
        break;
    }
    case CategoryWidget::AddFriend: {
        AddFriendDialog dialog;
        dialog.exec();
        break;
    }
    case CategoryWidget::BlockedFriends: {
        BlockFriendDialog dialog;
        dialog.exec();
        break;
    }
    case CategoryWidget::OnlineToggle:
    case CategoryWidget::RecommendToggle:
        break;  // the bar itself toggles these
    case CategoryWidget::Settings:
        OpenSettings();
        break;
    default:
        qWarning() << "[HomeExpandWidget] Invalid Category Type. type = " << int(type);
    }
}

void HomeExpandWidget::OpenSettings() { QDesktopServices::openUrl(QUrl(QStringLiteral("hvzu://showconfig"))); }

void HomeExpandWidget::slot_OnConnect()
{
    HomeWidget::slot_OnConnect();
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    if (!login)
        return;
    m_profile->SetUserId(QString::fromStdString(login->jid));
    if (!login->nickName.empty())
        m_profile->SetNickName(QString::fromStdWString(login->nickName));
    if (!login->profileImageUrl.empty())
        m_profile->SetProfileImageUrl(QString::fromStdString(login->profileImageUrl));
    // The presence the connection signed in with, until the server reports another.
    m_profile->SetPresence(login->presence);
    std::string own = login->jid;
    bridge()->RequestGetShortMsgList(own);
}

void HomeExpandWidget::slot_OnMyPresence(const std::string&, HV::Messenger::PresenceStateType presence)
{
    m_profile->SetPresence(presence);
}

void HomeExpandWidget::slot_OnFriendUpdated(const std::string& id)
{
    if (!bridge())
        return;
    std::string who = id;
    bridge()->RequestUserInfo(who);
}

void HomeExpandWidget::slot_OnSysMsgChangeGamePresence(const std::string&, const std::wstring&, const std::string&,
                                                       const std::string& status)
{
    // The platform tells when the member starts and ends a game: playing meanwhile, sent to the
    // server so that friends see the game, then the presence from before. A second start while
    // playing keeps the presence saved at the first; an end while not playing changes nothing.
    const bool playing = m_profile->presenceState() == HV::Messenger::PRESENCE_PLAYING;
    if (status == "1") {
        sendUsageAction(UsageAction::ProfileStateAuto);
        if (!playing)
            m_profile->SavePresence();
        m_profile->SetPresence(HV::Messenger::PRESENCE_PLAYING);
        ChangeMyPresence(HV::Messenger::PRESENCE_PLAYING);
    } else if (status == "0" && playing) {
        sendUsageAction(UsageAction::ProfileStateAuto);
        m_profile->RestorePresence();
    }
}

void HomeExpandWidget::ShowLoading(bool show, int state)
{
    if (show) {
        m_profile->SetPresenceEnabled(false);
        m_profile->SetPresence(HV::Messenger::PRESENCE_OFFLINE);
    } else {
        loadingWidget()->hide();
        m_profile->SetPresenceEnabled(true);
    }
    HomeWidget::ShowLoading(show, state);
}

void HomeExpandWidget::slot_OnUserInfo(const std::string& id, const std::wstring& nickName,
                                       const std::string& profileImageUrl)
{
    if (!isOwnId(id))
        return;
    m_profile->SetNickName(QString::fromStdWString(nickName));
    m_profile->SetUserId(QString::fromStdString(id));
    m_profile->SetProfileImageUrl(QString::fromStdString(profileImageUrl));
}

void HomeExpandWidget::OpenMyTimeline()
{
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    if (!login)
        return;
    if (const long long member = FriendLinks::memberNumber(login->jid); member > 0)
        FriendLinks::open(FriendLinks::timeline(member));
}

void HomeExpandWidget::holdPanel(bool fixed)
{
    if (auto* home = dynamic_cast<HomeExpandWidget*>(getMessengerContext()->homeWidget))
        home->SetPanelFixed(fixed);
}

void HomeExpandWidget::ChangeMyPresence(int state)
{
    if (bridge())
        bridge()->RequestChangeMyPresence(static_cast<HV::Messenger::PresenceStateType>(state));
}

bool HomeExpandWidget::isServerNotice(const std::string& notice)
{
    const QJsonObject launcher = JsonText::read(QByteArray::fromStdString(notice))
                                     .object()
                                     .value(QLatin1String("launcher"))
                                     .toObject();
    const QString senderType = launcher.value(QLatin1String("sender_type")).toString();
    const QString sender = launcher.value(QLatin1String("sender")).toString();
    if (senderType.isEmpty())
        return false;  // nothing the host would run
    return !(senderType == QLatin1String("service") && sender == QLatin1String("messenger"));
}

void HomeExpandWidget::slot_OnSysMsgPushNotice(const std::string& notice)
{
    if (!isServerNotice(notice))
        return;
    if (MessengerHub* m = getMessengerContext()->mediator)
        m->pushData(notice.c_str(), int(notice.size()));
}

bool HomeExpandWidget::isOwnId(const std::string& id) const
{
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    return login && login->jid == id;
}

void HomeExpandWidget::pushLauncherCommand(const QString& command, const QString& value)
{
    MessengerHub* m = getMessengerContext()->mediator;
    if (!m)
        return;
    const QJsonObject launcher{{QStringLiteral("sender_type"), QStringLiteral("service")},
                               {QStringLiteral("sender"), QStringLiteral("messenger")},
                               {QStringLiteral("type"), QStringLiteral("command")},
                               {QStringLiteral("command"), command},
                               {QStringLiteral("value"), value}};
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("launcher"), launcher}}).toJson(QJsonDocument::Indented);
    m->pushData(text.constData(), text.size());
}

void HomeExpandWidget::slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName)
{
    if (!isOwnId(id))
        return;
    // The band shows the member's own new name at once, as the host does.
    m_profile->SetNickName(QString::fromStdWString(newNickName));
    pushLauncherCommand(QStringLiteral("nicknamechange"), QString::fromStdWString(newNickName));
}

void HomeExpandWidget::slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl)
{
    if (!isOwnId(id))
        return;
    m_profile->SetProfileImageUrl(QString::fromStdString(newProfileUrl));
    pushLauncherCommand(QStringLiteral("profileimagechange"), QString::fromStdString(newProfileUrl));
}

void HomeExpandWidget::slot_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& list)
{
    if (success)
        shortMsgList = list;
}

} // namespace MessengerUI
} // namespace HV
