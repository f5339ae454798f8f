#include "friendrecommandwidget.h"

#include "gamefriendrecommendations.h"
#include "recommandfriendtree.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhub.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/qgamelistcombo.h"

#include <QDebug>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
} // namespace

FriendRecommandWidget::FriendRecommandWidget(QWidget* parent)
    : QWidget(parent), m_gameCombo(nullptr), m_recommendTree(nullptr), m_moreButton(nullptr),
      m_loading(new LoadingWidget(this, "loading_02.gif"))
{
    m_loading->hide();
    m_gameCombo = new QGameListCombo(this);
    styleCombo(false);
    m_gameCombo->hide();
    connect(m_gameCombo, &MyComboBox::signal_showPopup, this, &FriendRecommandWidget::slot_ShowPopup);
    connect(m_gameCombo, &MyComboBox::signal_hidePopup, this, &FriendRecommandWidget::slot_HidePopup);
    connect(m_gameCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FriendRecommandWidget::slot_change_mygame);
    m_recommendTree = new RecommandFriendTree(this);
    m_recommendTree->hide();
    m_moreButton = new QPushButton(this);
    m_moreButton->setStyleSheet(CSS::Instance()->getPushButtonStyle("4step_image")
                                    .arg(getBtnImagePath() + "btn_recommend_more_nor.png",
                                         getBtnImagePath() + "btn_recommend_more_hover.png",
                                         getBtnImagePath() + "btn_recommend_more_press.png",
                                         getBtnImagePath() + "btn_recommend_more_press.png"));
    m_moreButton->setCursor(Qt::PointingHandCursor);
    connect(m_gameCombo, &QGameListCombo::signal_receive_complete, this, [this] { showLoading(false); });
    connect(m_moreButton, &QPushButton::clicked, this, [this] { emit signal_ChangeMode(true); });
    if (HVMsgLibInterface* bridge = getMessengerContext()->bridge) {
        connect(bridge, &HVMsgLibInterface::signal_OnConnect, this, &FriendRecommandWidget::slot_OnConnect);
        connect(bridge, &HVMsgLibInterface::signal_OnGetGameFriendRecommend, this,
                &FriendRecommandWidget::slot_OnGetGameFriendRecommend);
        connect(bridge, &HVMsgLibInterface::signal_OnUserInfo, this, &FriendRecommandWidget::slot_OnUserInfo);
    }
    slot_OnConnect();
}

void FriendRecommandWidget::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    if (!collapsed)
        setStyleSheet(CSS::Instance()->getGeneralStyle("recommend_show"));
}

void FriendRecommandWidget::styleCombo(bool pressed)
{
    const QString b = getBtnImagePath();
    const QString press = b + "btn_selectbox_arrow_press.png";
    const QString style = CSS::Instance()->getComboBoxStyle("game_title");
    m_gameCombo->setStyleSheet(pressed ? style.arg(press, press, press)
                                       : style.arg(b + "btn_selectbox_arrow_nor.png",
                                                   b + "btn_selectbox_arrow_hover.png", press));
}

void FriendRecommandWidget::showLoading(bool show)
{
    m_loading->setState(LoadingWidget::Loading);
    m_loading->setVisible(show);
    if (show)
        m_loading->raise();
}

void FriendRecommandWidget::slot_OnConnect()
{
    m_gameCombo->setView(new QListView(m_gameCombo));
    // Without a signed-in member nothing is asked, and nothing would end the overlay.
    const HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    showLoading(login && !login->accessToken.empty());
    m_gameCombo->requestPurchasedGames();
}

void FriendRecommandWidget::slot_change_mygame(int)
{
    showLoading(true);
    const QString gameNo = m_gameCombo->currentData(Qt::UserRole).toString();
    qDebug() << "select game name : " << m_gameCombo->currentText() << " game no : " << gameNo;
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    if (!login || gameNo.isEmpty()) {
        showLoading(false);
        return;
    }
    bridge->RequestGetGameFriendRecommend(login->jid, gameNo.toStdString());
    m_waitingReply = true;
}

void FriendRecommandWidget::slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo)
{
    if (!m_waitingReply)
        return;  // asked by another page
    m_waitingReply = false;
    if (success) {
        m_recommendTree->removeCategory(kCategory);
        m_recommendTree->addCategory(nullptr, kCategory, -1, QSize(0, 1), false);
        HVMsgLibInterface* bridge = getMessengerContext()->bridge;
        int count = 0;
        for (const auto& entry : gameFriendRecommendations(bridge, gameFriendInfo)) {
            auto* row = new RecommandFriendTreeChild(m_recommendTree);
            m_recommendTree->addFriendItem(row, kCategory, QString::fromStdString(entry.id), entry.nickName,
                                           "PartyPlay", QString(), QString(), 5, 240, 48, true);
            if (entry.pending)
                row->setPending(true);
            std::string id = entry.id;
            bridge->RequestUserInfo(id);
            ++count;
        }
        m_recommendCount = count;
        update();
    }
    showLoading(false);
}

void FriendRecommandWidget::slot_OnUserInfo(const std::string& id, const std::wstring& nickName,
                                            const std::string& profileImageUrl)
{
    m_recommendTree->updateUserProfile(id, nickName, profileImageUrl);
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    if (!bridge)
        return;
    const HV::Messenger::FriendMap friends = bridge->GetFriends();
    const auto known = friends.find(id);
    if (known != friends.end() && known->second.relation == HV::Messenger::RELATION_FRIEND)
        m_recommendTree->removeChild(kCategory, QString::fromStdString(id));
}

void FriendRecommandWidget::slot_ShowPopup()
{
    if (m_gameCombo->count() == 0)
        return;
    styleCombo(true);
    if (MessengerHub* mediator = getMessengerContext()->mediator)
        mediator->setPanelFixed(true, false);
}

void FriendRecommandWidget::slot_HidePopup()
{
    styleCombo(false);
    if (MessengerHub* mediator = getMessengerContext()->mediator)
        mediator->setPanelFixed(false, false);
}

void FriendRecommandWidget::enterEvent(QEvent* event)
{
    if (!m_collapsed)
        m_recommendTree->verticalScrollBar()->show();
    m_mouseState = 1;
    update();
    QWidget::enterEvent(event);
}

void FriendRecommandWidget::leaveEvent(QEvent* event)
{
    m_recommendTree->verticalScrollBar()->hide();
    m_mouseState = 0;
    update();
    QWidget::leaveEvent(event);
}

void FriendRecommandWidget::mousePressEvent(QMouseEvent* event)
{
    m_mouseState = 2;
    update();
    QWidget::mousePressEvent(event);
}

void FriendRecommandWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_mouseState = 1;
    update();
    if (m_collapsed && rect().contains(mapFromGlobal(QCursor::pos())))
        emit signal_ChangeMode(true);
    QWidget::mouseReleaseEvent(event);
}

void FriendRecommandWidget::resizeEvent(QResizeEvent* event)
{
    m_gameCombo->setVisible(!m_collapsed);
    m_recommendTree->setVisible(!m_collapsed);
    m_moreButton->setVisible(m_collapsed);
    if (m_collapsed) {
        m_moreButton->setGeometry(209, 14, 16, 16);
    } else {
        m_gameCombo->setGeometry(width() / 2 - 100, 38, 200, 28);
        m_recommendTree->setGeometry(QRect(QPoint(0, 68), QPoint(width() - 1, height() + 1)));
    }
    m_loading->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void FriendRecommandWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(QColor("#666666"));
    if (m_collapsed) {
        painter.fillRect(rect(), QColor(m_mouseState == 1 ? "#E5EAF1" : "#EEF2F7"));
        if (m_mouseState == 1)
            painter.setPen(QColor("#333333"));
        else if (m_mouseState == 2)
            painter.setPen(QColor("#888888"));
        const QString title = tr("VIEW RECOMMEND");
        const QRect full = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, title);
        painter.drawText(QRect(20, 14, full.width(), full.height()), Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, width() - 20));
    } else {
        painter.fillRect(rect(), QColor("#EEF2F7"));
        const QString title = painter.fontMetrics().elidedText(tr("RECOMMEND"), Qt::ElideRight, width() - 20);
        const QRect measured = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, title);
        const QRect titleRect(20, 18, measured.width(), measured.height());
        painter.drawText(titleRect, Qt::TextSingleLine, title);
        font.setWeight(50);
        painter.setFont(font);
        painter.setPen(QColor("#999999"));
        const QString count = QString::number(m_recommendCount);
        const QRect countSize = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, count);
        painter.drawText(QRect(titleRect.right() + 5, titleRect.top(), countSize.width(), countSize.height()),
                         Qt::TextSingleLine, count);
    }
    painter.setPen(QColor("#E0E4EA"));
    painter.drawLine(0, 0, 0, rect().bottom());
    painter.end();
    QWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
