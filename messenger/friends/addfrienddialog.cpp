#include "addfrienddialog.h"

#include "gametabdlg.h"
#include "membertabdlg.h"

#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/popupmanager.h"

#include <QPainter>
#include <QPushButton>

using HV::MessengerUI::CSS;

AddFriendDialog::AddFriendDialog(QWidget* parent)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0)
{
    PopUpManager::Instance()->addPopUp(this);
    setMouseTracking(true);
    setFixedSize(322, 454);
    setMoveRect(QRect(QPoint(0, 0), QPoint(321, contentsRectOf().top() + 37)));
    m_gamePage = new GameTabDlg(contentWidget());
    m_memberPage = new MemberTabDlg(contentWidget());
    for (QDialog* page : {static_cast<QDialog*>(m_gamePage), static_cast<QDialog*>(m_memberPage)}) {
        // Pages on the body, not windows of their own.
        page->setParent(contentWidget(), Qt::Widget | Qt::FramelessWindowHint);
        page->setStyleSheet("border:0px;");
    }
    m_gamePage->show();
    m_memberPage->hide();
    m_close = new QPushButton(contentWidget());
    m_gameTab = new QPushButton(tr("GAME FRIEND"), contentWidget());
    m_memberTab = new QPushButton(tr("MEMBERS SEARCH"), contentWidget());
    m_gameTab->setEnabled(false);
    for (QPushButton* tab : {m_gameTab, m_memberTab}) {
        QFont font = contentWidget()->font();
        font.setWeight(75);
        font.setPixelSize(12);
        tab->setFont(font);
    }
    for (QPushButton* button : {m_close, m_gameTab, m_memberTab})
        button->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_gameTab, &QPushButton::clicked, this, &AddFriendDialog::slot_OnShowGameFriend);
    connect(m_memberTab, &QPushButton::clicked, this, &AddFriendDialog::slot_OnShowMembersSearch);
    m_close->setStyleSheet(CSS::closeButtonStyle());
    m_gameTab->setStyleSheet(CSS::Instance()->getPushButtonStyle("addfriend_tab_left"));
    m_memberTab->setStyleSheet(CSS::Instance()->getPushButtonStyle("addfriend_tab_right"));
}

AddFriendDialog::~AddFriendDialog()
{
    PopUpManager::Instance()->removePopUp(this);
    delete m_memberPage;
    delete m_gamePage;
}

void AddFriendDialog::slot_OnShowGameFriend()
{
    m_gameTab->setEnabled(false);
    m_memberTab->setEnabled(true);
    m_gamePage->show();
    m_memberPage->hide();
    update();
}

void AddFriendDialog::slot_OnShowMembersSearch()
{
    m_memberTab->setEnabled(false);
    m_gameTab->setEnabled(true);
    m_memberPage->show();
    m_gamePage->hide();
    update();
}

void AddFriendDialog::paintContent(QPainter* painter, const QRect&)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = painter->font();
    font.setPixelSize(14);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(QColor("#333333"));
    const QString title = tr("ADD FRIENDS");
    const QRect size = painter->fontMetrics().boundingRect(QRect(0, 0, 260, 40), Qt::TextWrapAnywhere, title);
    painter->drawText(QRect(21, 13, size.width(), size.height()), Qt::TextWrapAnywhere, title);
}

void AddFriendDialog::resizeContent(const QRect& r)
{
    m_gameTab->setGeometry(QRect(QPoint(1, 38), QPoint(154, 76)));
    m_memberTab->setGeometry(QRect(QPoint(155, 38), QPoint(308, 76)));
    const QRect page(QPoint(1, 77), QPoint(r.width() - 2, r.height() - 2));
    m_gamePage->setGeometry(page);
    m_memberPage->setGeometry(page);
    m_close->setGeometry(273, 9, 23, 22);
}
