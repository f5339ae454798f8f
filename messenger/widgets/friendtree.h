#pragma once

#include <QTreeWidget>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

class CustomItem;
class FriendTreeChild;
class FriendTreeHeader;

// One row of a friend tree: its widget, its item and the state last given for it.
struct FriendTreeItem
{
    FriendTreeChild* widget = nullptr;
    CustomItem* item = nullptr;
    int state = 5;
};

// One category: header, placeholder row, top-level item and rows by user id (the placeholder
// under the empty id, so it comes first).
struct FriendTreeCategory
{
    FriendTreeHeader* header = nullptr;
    FriendTreeChild* placeholder = nullptr;
    CustomItem* item = nullptr;
    std::map<QString, std::unique_ptr<FriendTreeItem>> children;
};

// The tree behind every list of people in the messenger: categories with header widgets, rows
// under them addressed by (category, user id), sorted descending by presence and name.
class FriendTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FriendTree(QWidget* parent = nullptr);
    ~FriendTree() override;

    // While one lives, updated rows are not moved one by one: the tree sorts once at its end.
    class SortBatch
    {
    public:
        explicit SortBatch(FriendTree& tree);
        ~SortBatch();
        SortBatch(const SortBatch&) = delete;
        SortBatch& operator=(const SortBatch&) = delete;

    private:
        FriendTree& m_tree;
    };

    void setRowColors(int mode, const QString& first, const QString& second);
    void setPresenceDotVisible(bool visible) { m_presenceDot = visible; }
    void setProfileCacheOptions(bool useCache, bool saveToDisk);
    void setRoundProfile(bool round) { m_roundProfile = round; }

    void addCategory(FriendTreeHeader* header, const QString& name, int index, QSize size, bool withPlaceholder);
    void removeCategory(const QString& name);
    void clearCategory(const QString& name);
    bool hasCategory(const QString& name) const { return m_categories.count(name) > 0; }
    int updateCategoryIndexes();
    FriendTreeHeader* categoryHeader(const QString& name) const;

    // Adds the row (widget null: a plain FriendTreeChild), or updates the user's row of that
    // category; a widget handed over without a parent for a row that exists already is
    // released, since no item takes it.
    void addFriendItem(FriendTreeChild* widget, const QString& category, const QString& userId,
                       const QString& nickname, const QString& subText, const QString& text, const QString& imageUrl,
                       int state, int width, int height, bool sortable);
    bool removeChild(const QString& category, const QString& userId);
    void removeChildFromAll(const std::string& userId);
    bool setChildSubText(const QString& category, const QString& userId, const QString& subText);
    bool hasChild(const QString& category, const QString& userId) const;
    FriendTreeItem* child(const QString& category, const QString& userId) const;
    std::list<FriendTreeChild*> findChildren(const std::string& userId) const;
    std::list<FriendTreeItem*> findItems(const std::string& userId) const;
    std::map<QString, FriendTreeItem*> getSelectedItems() const;

    std::string getUserIdAt(const QPoint& point) const;
    FriendTreeChild* childAt(const QPoint& point) const;
    // The row widget of an item of the tree (null for a category): only rows in sight have
    // their widget in the view, so itemWidget() does not find it.
    static FriendTreeChild* rowWidgetOf(QTreeWidgetItem* item);
    QString getCategoryAt(const QPoint& point) const;
    QString getCategoryOfItem(QTreeWidgetItem* item) const;

    void deselectOthers(QTreeWidgetItem* keep);
    bool blockFriend(const std::string& userId);
    // Whether the member is in a chat with the user, asked before blocking them; the messenger's
    // wiring answers from the chat registry. Without an answer nobody is in a chat.
    static void setChattingCheck(std::function<bool(const std::string& userId)> check);
    // Whether rows dragged from this tree are friends a chat window may invite (the friend list).
    virtual bool carriesFriendsToChats() const { return false; }
    virtual void updateUserProfile(const std::string userId, const std::wstring nickname, const std::string imageUrl);

    QString rowColor(int which) const { return which == 0 ? m_firstColor : m_secondColor; }

protected:
    // Qt lays a shown view out again at once for every row added, placing every row widget
    // (a walk down the rows each): the layout is left to the next turn of the event loop, once
    // for however many rows came.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    // Qt places every row widget on each layout, finding each row's height by a walk down the
    // rows, and moves each row's place among all of them: thousands of rows made every layout
    // quadratic and every move slow. Only the rows in sight have their widget in the view; the
    // others wait, hidden, until they scroll into sight.
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct NewRow
    {
        FriendTreeChild* widget;
        QString userId;
        QString nickname;
        bool placeholder;
        int state;
        int height;
        bool sortable;
        QString text;
    };
    FriendTreeItem* createRow(FriendTreeCategory& category, const NewRow& row);
    // Inside a batch: a row is about to come or move, so the batch ends with one sort.
    void holdSorting();
    static int entryCount(const FriendTreeCategory& category) { return int(category.children.size()); }
    bool refusedWhileChatting(const std::string& userId);
    void resortRow(FriendTreeItem& row);
    void placeRowWidgets();
    void detachRowWidget(FriendTreeItem& row);
    void releaseRowWidget(FriendTreeItem& row);

    std::map<QString, std::unique_ptr<FriendTreeCategory>> m_categories;
    QString m_firstColor;
    QString m_secondColor;
    bool m_presenceDot = false;
    bool m_useCache = true;
    bool m_saveToDisk = true;
    bool m_roundProfile = true;
    int m_sortBatches = 0;
    bool m_sortDue = false;
    bool m_sortingHeld = false;  // the view's sorting is off for the batch
};
