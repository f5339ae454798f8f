#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QPushButton;
class QStackedWidget;

namespace HV {
namespace MessengerUI {

class FriendListModel;
class FriendWidget;
class MyFriendTree;

// The lower part of the expanded home panel: a bar with one tab per category and the panel's
// main menu, and below it the pages; the one category, "FRIEND", shows the friend list.
class CategoryWidget : public QWidget
{
    Q_OBJECT

public:
    enum CategoryType {
        None = 0,
        CreatingChat = 1,
        AddFriend = 2,
        BlockedFriends = 3,
        OnlineToggle = 4,
        RecommendToggle = 5,
        Settings = 6
    };
    Q_ENUM(CategoryType)

    CategoryWidget(QWidget* parent, FriendListModel* friends);
    MyFriendTree* friendTree() const;
    FriendWidget* friendPage() const { return m_friendPage; }
    QStringList menuEntries() const;
    // What a menu choice does here, then reports it.
    void choose(CategoryType type);
    bool onlineOnly() const { return m_onlineOnly; }

signals:
    void signal_OnSelectedCategory(HV::MessengerUI::CategoryWidget::CategoryType type);

public slots:
    void slot_OnMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CategoryTab
    {
        QString title;
        QRect textRect;
        int x;
        int y;
        QFont font;
    };
    void styleMenuButton(bool open);

    std::vector<CategoryTab> m_tabs;
    QStackedWidget* m_pages;
    QButtonGroup* m_tabGroup;
    QPushButton* m_menuButton;
    FriendListModel* m_friends;
    FriendWidget* m_friendPage;
    bool m_onlineOnly = false;
};

} // namespace MessengerUI
} // namespace HV
