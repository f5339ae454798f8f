#pragma once

#include "friendlistmodel.h"

#include "messenger/core/gameinfo.h"
#include "messenger/widgets/friendtree.h"

#include <QStringList>
#include <QTimer>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class MyFriendTreeChild;

// The friend list of the home panel: draws the categories and rows the model holds and turns
// the header menus, the friend menus and drag and drop into the model's operations.
class MyFriendTree : public FriendTree
{
    Q_OBJECT

public:
    MyFriendTree(FriendListModel* model, QWidget* parent = nullptr);
    ~MyFriendTree() override;
    FriendListModel* model() const { return m_model; }
    // Brings the tree in line with the model: categories at once, rows as syncRows does.
    void sync();
    bool carriesFriendsToChats() const override { return true; }
    // Brings the rows of these friends in line with the model, leaving every other row alone.
    // As many as fit in kSliceMs are done at once, the rest on the following turns of the event
    // loop, so that a sign-in's thousands of rows never hold the GUI thread for long.
    void syncRows(const std::vector<std::string>& ids);
    static constexpr int kSliceMs = 8;
    static constexpr int kMinSliceRows = 64;
    // Rows noted and not yet brought in line.
    bool hasPendingRows() const { return !m_pendingRows.empty(); }

    // Game number to the host's game record; filled by the host on request.
    std::map<int, GameInfo*>& gameInfos() { return m_gameInfos; }
    void requestGameInfos();

    // The friend menu of the row at a point: item texts in order, "-" for a separator and the
    // submenu titles in their places; empty where no menu opens (no row, a placeholder row).
    QStringList friendMenuItems(const QPoint& pos) const;
    // The categories the move or copy submenu offers for the row at a point.
    QStringList submenuTargets(const QPoint& pos) const;
    // The friend a menu opened at a point is for; empty where no menu opens.
    struct FriendMenuTarget
    {
        std::string id;
        QString category;
        QString nickname;
        std::string imageUrl;
    };
    FriendMenuTarget menuTargetAt(const QPoint& pos) const;
    // What a chosen item does for the friend; `target` names the category of a submenu entry.
    void runFriendAction(const FriendMenuTarget& who, const QString& item, const QString& target = QString());
    void runFriendAction(const QPoint& pos, const QString& item, const QString& target = QString());
    // Opens the friend menu of the row at the point and does what is chosen.
    void showFriendMenu(const QPoint& pos);
    // The selected rows' ids in selection order: the members of a multi-user chat.
    std::list<QString> selectedIds() const;
    // The drop of the selection on a category; a drop not started by this list does nothing.
    void dropSelectionOn(const QString& category);
    bool isDragging() const { return m_dragging; }

signals:
    void signal_updateGameInfo();

public slots:
    void slot_UpCategory(QString currentHeader, int index);
    void slot_DownCategory(QString currentHeader, int index);
    void slot_RenameCategory(QString currentHeader, QString& newText, int index);
    void slot_RemoveCategory(QString currentHeader, int index);
    void slot_NewCategory();
    void slot_DropEvent(QString destHeader);
    void slot_updateGameInfo();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptDrag(QDropEvent* event);
    void addHeader(const QString& name);
    void syncRow(const QString& category, const FriendRow& row);
    void syncFriend(const std::string& id);
    void syncPending();
    void syncCount(const FriendCategory& category);
    void showInviteMenu();
    void startDrag(QMouseEvent* event);
    void openChatAt(const QPoint& pos);
    QString rowCategoryAt(const QPoint& pos) const;
    void releaseGameInfos();

    QStringList m_shownOrder;
    std::map<QString, std::set<std::string>> m_shownRows;
    std::set<std::string> m_pendingRows;
    QTimer m_pendingTimer;
    std::map<int, GameInfo*> m_gameInfos;  // records the host made for us; ours to free
    FriendListModel* m_model;
    bool m_dragging = false;
};

} // namespace MessengerUI
} // namespace HV
