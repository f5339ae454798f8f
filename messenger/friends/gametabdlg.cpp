#include "gametabdlg.h"

#include "addfriendrequest.h"
#include "addrecommendtree.h"
#include "gamefriendrecommendations.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qgamelistcombo.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

using HV::MessengerUI::AddRecommendTree;
using HV::MessengerUI::CSS;
using HV::MessengerUI::HVMsgLibInterface;

GameTabDlg::GameTabDlg(QWidget* parent)
    : QDialog(parent), m_title(new QLabel(this)), m_list(new AddRecommendTree(this)), m_gameCombo(new QGameListCombo(this))
{
    QFont font = m_title->font();
    font.setPixelSize(12);
    m_title->setFont(font);
    m_title->setStyleSheet(CSS::Instance()->getLabelStyle("recommand_gamefriend_title"));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(tr("Become a member to play with and friends."));
    const QString b = getBtnImagePath();
    m_gameCombo->setStyleSheet(CSS::Instance()->getComboBoxStyle("game_title_popup")
                                   .arg(b + "btn_selectbox_arrow_nor.png", b + "btn_selectbox_arrow_hover.png",
                                        b + "btn_selectbox_arrow_press.png"));
    m_gameCombo->setItemDelegate(new QStyledItemDelegate(m_gameCombo));
    m_gameCombo->setCursor(Qt::PointingHandCursor);
    connect(m_gameCombo, &MyComboBox::signal_showPopup, this, &GameTabDlg::slot_ShowPopup);
    connect(m_gameCombo, &MyComboBox::signal_hidePopup, this, &GameTabDlg::slot_HidePopup);
    connect(m_gameCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &GameTabDlg::slot_change_mygame);
    if (HVMsgLibInterface* bridge = getMessengerContext()->bridge) {
        connect(bridge, &HVMsgLibInterface::signal_OnGetGameFriendRecommend, this,
                &GameTabDlg::slot_OnGetGameFriendRecommend);
        connect(bridge, &HVMsgLibInterface::signal_OnFriendAddRequestResult, this,
                &GameTabDlg::slot_OnFriendAddRequestResult);
        connect(bridge, &HVMsgLibInterface::signal_OnUserInfo, this, &GameTabDlg::slot_OnUserInfo);
    }
    // Once the games arrive the first one becomes current, which asks for its recommendations.
    m_gameCombo->requestPurchasedGames();
}

GameTabDlg::~GameTabDlg() = default;

void GameTabDlg::slot_change_mygame(int)
{
    const QString gameNo = m_gameCombo->currentData(Qt::UserRole).toString();
    qDebug() << "select game name : " << m_gameCombo->currentText() << " game no : " << gameNo;
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    if (login && !gameNo.isEmpty())
        bridge->RequestGetGameFriendRecommend(login->jid, gameNo.toStdString());
}

void GameTabDlg::slot_ShowPopup() {}
void GameTabDlg::slot_HidePopup() {}

void GameTabDlg::slot_OnGetGameFriendRecommend(bool, HV::Messenger::GameFriendInfo& gameFriendInfo)
{
    m_list->resetRows();
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    for (const auto& row : HV::MessengerUI::gameFriendRecommendations(bridge, gameFriendInfo)) {
        m_list->addRecommendation(row.id, row.nickName, row.pending);
        std::string id = row.id;
        bridge->RequestUserInfo(id);
    }
}

void GameTabDlg::slot_OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result)
{
    if (isHidden() || success)
        return;
    if (HV::MessengerUI::explainAddFriendFailure(this, result))
        m_list->setRequestButtonVisible(id, true);
}

void GameTabDlg::slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl)
{
    m_list->updateUserProfile(id, nickName, profileImageUrl);
}

void GameTabDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void GameTabDlg::resizeEvent(QResizeEvent* event)
{
    const QRect text = m_title->fontMetrics().boundingRect(rect().adjusted(21, 0, -21, 0), Qt::TextWordWrap, m_title->text());
    m_title->setGeometry(21, 12, text.width(), text.height());
    m_gameCombo->setGeometry(QRect(QPoint(21, text.height() + 19), QPoint(width() - 22, text.height() + 49)));
    m_list->resize(width() - 1, 280);
    m_list->move(0, m_gameCombo->geometry().bottom() + 3);
    QDialog::resizeEvent(event);
}
