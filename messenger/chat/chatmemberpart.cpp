#include "chatmemberpart.h"

#include "chatdialog.h"
#include "chatparticipanttree.h"
#include "chatparticipanttreechild.h"
#include "chatvoice.h"

#include "messenger/core/helpers.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qsplitterex.h"

#include <algorithm>

using HV::MessengerUI::CSS;

ChatMemberPart::ChatMemberPart(ChatDialog& window, const Widgets& widgets)
    : QObject(&window), m_window(window), m_widgets(widgets)
{
}

void ChatMemberPart::applyStyles()
{
    m_widgets.toggle->setStyleSheet(CSS::Instance()->getPushButtonStyle("chat_join_list"));
    m_widgets.toggle->setImage(8, -1, getBtnImagePath() + QStringLiteral("btn_entrant.png"));
}

void ChatMemberPart::layout()
{
    m_widgets.splitter->setGeometry(0, 71, m_window.width() - 1, m_window.height() - 147);
    m_widgets.toggle->move(15, 40);
}

void ChatMemberPart::addMyRow()
{
    const HV::Messenger::LoginInfo* login = m_window.login();
    if (!login)
        return;
    m_myRow = m_widgets.tree->addMember(QString::fromLatin1(ChatParticipantTree::category).toStdWString(), login->jid,
                                        login->nickName, std::string(), login->profileImageUrl, 0, false);
}

void ChatMemberPart::showList(bool show)
{
    if (show) {
        m_widgets.splitter->setHandleWidth(18);
        m_widgets.splitter->setSizes({231, m_window.height() - 393});
    } else {
        m_widgets.splitter->setHandleWidth(0);
        m_widgets.splitter->setSizes({0, m_window.height() - 162});
    }
}

void ChatMemberPart::showStartCount(int people)
{
    QFont f = m_window.font();
    f.setPixelSize(11);
    m_widgets.toggle->setTextStyle(23, -1, QString::number(people), f, QColor("#A8ADB5"));
}

void ChatMemberPart::refresh(const ChatMembers& members)
{
    ChatParticipantTree* tree = m_widgets.tree;
    m_widgets.toggle->setText(QString::number(members.size() + 1));
    const QString category = QString::fromLatin1(ChatParticipantTree::category);
    for (ChatParticipantTreeChild* row : tree->memberRows()) {
        const QString id = row->userId();
        if (row->isOtherMember() &&
            std::none_of(members.begin(), members.end(), [&id](const ChatMemberInfo& m) { return m.jid == id; }))
            tree->removeChild(category, id);
    }
    for (const ChatMemberInfo& m : members)
        tree->addMember(category.toStdWString(), m.jid.toStdString(), m.nickName.toStdWString(), std::string(),
                        m.profileImage, 0, true);
    tree->sortItems(0, Qt::DescendingOrder);
    tree->updateVoiceSeparator();
}

void ChatMemberPart::applyVoice(const ChatVoice& voice)
{
    const HV::Messenger::LoginInfo* login = m_window.login();
    const QString own = login ? jidToId(QString::fromStdString(login->jid)) : QString();
    for (ChatParticipantTreeChild* row : m_widgets.tree->memberRows()) {
        const VoiceMemberState* state = voice.members().find(jidToId(row->userId()));
        if (!state)
            continue;
        row->setInVoice(state->inVoice);
        row->voiceSession = int(state->session);
        row->setSpeakAbility(state->speakAbility);
        row->setHasInputDevice(state->hasInputDevice);
        if (state->userId == own) {
            row->setSelfMute(state->selfMute);
            row->setSelfDeaf(state->selfDeaf);
            row->refreshVolumes();
            row->refreshDevices();
        }
    }
    m_widgets.tree->sortItems(0, Qt::DescendingOrder);
    m_widgets.tree->updateVoiceSeparator();
}
