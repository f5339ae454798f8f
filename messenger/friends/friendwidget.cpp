#include "friendwidget.h"

#include "friendmywidget.h"
#include "friendrecommandwidget.h"

#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/seperatebar.h"

#include <QPainter>
#include <QStyleOption>

namespace HV {
namespace MessengerUI {

FriendWidget::FriendWidget(QWidget* parent, FriendListModel* model)
    : SeperateWidget(parent, true, 14), m_myFriends(new FriendMyWidget(this, model))
{
    setBarPixmaps(QPixmap(getBtnImagePath() + "btn_more_nor.png"), QPixmap(getBtnImagePath() + "btn_more_hover.png"));
    setBarLimits(145, 84);
    setBarEnabled(false);
    auto* recommendations = new FriendRecommandWidget(this);
    connect(recommendations, &FriendRecommandWidget::signal_ChangeMode, this, &FriendWidget::showRecommendations);
    setRecommendationPage(recommendations);
}

void FriendWidget::setRecommendationPage(QWidget* page)
{
    m_recommendations = page;
    if (!page)
        return;
    page->setParent(this);
    setWidgets(m_myFriends, page);
    page->show();
    showRecommendations(false);
}

bool FriendWidget::toggleOfflineFriends() { return m_myFriends->toggleOfflineFriends(); }

void FriendWidget::showRecommendations(bool show)
{
    if (!m_recommendations)
        return;
    m_recommendationsShown = show;
    if (auto* page = qobject_cast<FriendRecommandWidget*>(m_recommendations))
        page->setCollapsed(!show);
    setBarEnabled(show);
    const int bottom = rect().bottom() - rect().top();
    setBarPosition(bottom - (show ? kExpandedHeight : kCollapsedHeight));
}

void FriendWidget::setBarPosition(int pos) { SeperateWidget::setBarPosition(pos); }

void FriendWidget::resizeEvent(QResizeEvent* event)
{
    SeperateWidget::resizeEvent(event);
    if (!m_recommendations) {
        bar()->hide();
        m_myFriends->setGeometry(rect());
        return;
    }
    showRecommendations(m_recommendationsShown);
}

void FriendWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    SeperateWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
