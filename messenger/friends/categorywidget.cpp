#include "categorywidget.h"

#include "friendlistmodel.h"
#include "friendmywidget.h"
#include "friendwidget.h"
#include "myfriendtree.h"

#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/mymenu.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace HV {
namespace MessengerUI {

namespace {
constexpr int kBarHeight = 39;
} // namespace

CategoryWidget::CategoryWidget(QWidget* parent, FriendListModel* friends)
    : QWidget(parent), m_pages(new QStackedWidget(this)), m_tabGroup(new QButtonGroup(this)),
      m_menuButton(new QPushButton(this)), m_friends(friends), m_friendPage(new FriendWidget(m_pages, friends))
{
    m_pages->addWidget(m_friendPage);
    m_tabGroup->setExclusive(true);
    connect(m_tabGroup, &QButtonGroup::idPressed, m_pages, &QStackedWidget::setCurrentIndex);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(75);
    const QString title = tr("FRIEND");
    m_tabs.push_back({title, QFontMetrics(font).boundingRect(rect(), Qt::TextSingleLine, title), 26, 13, font});
    for (const CategoryTab& tab : m_tabs) {
        auto* button = new QPushButton(tab.title, this);
        button->setFlat(true);
        button->setCheckable(true);
        button->setGeometry(tab.x, tab.y, tab.textRect.width(), tab.textRect.height() + 2);
        button->setFont(tab.font);
        button->setStyleSheet(CSS::Instance()->getGeneralStyle("category_button"));
        m_tabGroup->addButton(button, int(m_tabGroup->buttons().size()));
        button->setChecked(true);
    }
    styleMenuButton(false);
    m_menuButton->setGeometry(200, 6, 26, 26);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setCheckable(true);
    connect(m_menuButton, &QPushButton::clicked, this, &CategoryWidget::slot_OnMenu);
}

MyFriendTree* CategoryWidget::friendTree() const { return m_friendPage->myFriends()->friendList(); }

void CategoryWidget::styleMenuButton(bool open)
{
    m_menuButton->setStyleSheet(open ? CSS::make4StepImageStyle("btn_menu_hover.png", "btn_menu_hover.png",
                                                                "btn_menu_hover.png", "btn_menu_hover.png")
                                     : CSS::make4StepImageStyle("btn_menu_nor.png", "btn_menu_nor.png",
                                                                "btn_menu_hover.png", "btn_menu_focus.png"));
}

QStringList CategoryWidget::menuEntries() const
{
    return {tr("Creating Chat"),
            tr("Add to Friends"),
            tr("Manager blocked Friend"),
            m_onlineOnly ? tr("Show All Friends") : tr("Show Online Friends"),
            m_friendPage->isRecommendationShown() ? tr("Recommend a Friend Close") : tr("Recommend a Friend Show"),
            tr("Messenger Setting")};
}

void CategoryWidget::slot_OnMenu()
{
    MyMenu menu(this);
    styleMenuButton(true);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("mymenu").arg("13"));
    const QStringList entries = menuEntries();
    const CategoryType types[] = {CreatingChat, AddFriend, BlockedFriends, OnlineToggle, RecommendToggle, Settings};
    for (int i = 0; i < entries.size(); ++i) {
        if (types[i] == Settings)
            menu.addSeparator();
        menu.addAction(entries[i])->setData(int(types[i]));
    }
    const QPoint at = mapToGlobal(QPoint(m_menuButton->geometry().left() - 50, m_menuButton->geometry().bottom()));
    HomeExpandWidget::holdPanel(true);
    const QAction* chosen = menu.exec(at);
    HomeExpandWidget::holdPanel(false);
    styleMenuButton(false);
    m_menuButton->setChecked(false);
    if (chosen)
        choose(CategoryType(chosen->data().toInt()));
}

void CategoryWidget::choose(CategoryType type)
{
    emit signal_OnSelectedCategory(type);
    if (type == OnlineToggle)
        m_onlineOnly = m_friendPage->toggleOfflineFriends();
    else if (type == RecommendToggle)
        m_friendPage->showRecommendations(!m_friendPage->isRecommendationShown());
}

void CategoryWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(0, 0, 240, kBarHeight), QColor("#F4F7FB"));
    painter.setPen(QColor("#E0E4EA"));
    painter.drawLine(0, 0, 0, kBarHeight - 1);
    painter.drawLine(0, kBarHeight - 1, width(), kBarHeight - 1);
    const int checked = m_tabGroup->checkedId();
    if (checked >= 0 && checked < int(m_tabs.size())) {
        const CategoryTab& tab = m_tabs[checked];
        painter.fillRect(QRect(QPoint(tab.x - 6, 37), QPoint(tab.x + tab.textRect.width() - 1 + 6, 38)),
                         QColor("#F0562D"));
    }
    QWidget::paintEvent(event);
}

void CategoryWidget::resizeEvent(QResizeEvent* event)
{
    m_pages->setGeometry(rect().adjusted(0, kBarHeight, 0, 0));
    QWidget::resizeEvent(event);
}

} // namespace MessengerUI
} // namespace HV
