#pragma once

#include <QWidget>

class QSearchLineEdit;

namespace HV {
namespace MessengerUI {

class FriendListModel;
class MyFriendTree;

// The page of the member's own friends: a search band above the friend list, or, while the
// member has no friend, a message saying so. A search of two letters or more opens the search
// page over the list.
class FriendMyWidget : public QWidget
{
    Q_OBJECT

public:
    FriendMyWidget(QWidget* parent, FriendListModel* model);

    MyFriendTree* friendList() const { return m_friendList; }
    QSearchLineEdit* searchEdit() const { return m_searchEdit; }
    bool isListShown() const { return m_listShown; }
    bool isSearchShown() const { return m_resultsShown; }
    bool toggleOfflineFriends();
    // The page that shows search results over the list; it is told the text by signal_Search.
    void setSearchPage(QWidget* page);
    QWidget* searchPage() const { return m_searchPage; }

signals:
    void signal_Search(const QString& text);

public slots:
    void slot_OnReturnPressed();
    void slot_OnClickClear();
    void slot_OnFocusOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateEmptyState();
    void setListShown(bool shown);
    void setSearchPageVisible(bool visible);

    FriendListModel* m_model;
    QSearchLineEdit* m_searchEdit;
    MyFriendTree* m_friendList;
    QWidget* m_searchPage = nullptr;
    bool m_resultsShown = false;
    bool m_listShown = false;
};

} // namespace MessengerUI
} // namespace HV
