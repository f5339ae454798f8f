#pragma once

#include "messenger/widgets/seperatewidget.h"

namespace HV {
namespace MessengerUI {

class FriendListModel;
class FriendMyWidget;

// The friend page of the expanded home panel: the member's own friends on top and the
// recommendations below, split by a bar that can be dragged while the recommendations show.
class FriendWidget : public SeperateWidget
{
    Q_OBJECT

public:
    static constexpr int kExpandedHeight = 284;
    static constexpr int kCollapsedHeight = 52;

    FriendWidget(QWidget* parent, FriendListModel* model);

    FriendMyWidget* myFriends() const { return m_myFriends; }
    // The recommendations page below the bar; without one the own friends fill the page.
    void setRecommendationPage(QWidget* page);
    QWidget* recommendationPage() const { return m_recommendations; }
    void showRecommendations(bool show);
    bool isRecommendationShown() const { return m_recommendationsShown; }
    bool toggleOfflineFriends();
    void setBarPosition(int pos) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FriendMyWidget* m_myFriends;
    QWidget* m_recommendations = nullptr;
    bool m_recommendationsShown = false;
};

} // namespace MessengerUI
} // namespace HV
