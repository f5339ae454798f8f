#include "friendtree.h"

#include "commonmsgbox.h"
#include "customitem.h"
#include "friendtreechild.h"
#include "friendtreeheader.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"

#include <QDebug>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <set>

namespace {

constexpr int kPlaceholderHeight = 48;
// Column 0 data that changes whenever a row's sort key does: the view then moves that one row
// to its place by binary search (the sort key itself lives in columns 1 and 2).
constexpr int kResortRole = Qt::UserRole + 41;
const QSize kNewCategorySize(240, 39);

// What the view holds for a row while the row is in sight: the row's own widget sits in it and
// leaves it when the row goes out of sight, so that the view keeps a widget for a few rows only
// (the view then deletes the holder, never the row).
class RowHolder : public QWidget
{
public:
    RowHolder(FriendTreeChild* row, QWidget* parent) : QWidget(parent), m_row(row)
    {
        setFixedHeight(row->minimumHeight() > 0 ? row->minimumHeight() : row->height());
        row->setParent(this);
        row->move(0, 0);
        row->show();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (m_row)
            m_row->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

private:
    QPointer<FriendTreeChild> m_row;
};

std::function<bool(const std::string&)>& chattingCheck()
{
    static std::function<bool(const std::string&)> check;
    return check;
}

} // namespace

void FriendTree::setChattingCheck(std::function<bool(const std::string& userId)> check)
{
    chattingCheck() = std::move(check);
}

FriendTree::FriendTree(QWidget* parent) : QTreeWidget(parent)
{
    header()->hide();
    setItemsExpandable(true);
    setSortingEnabled(true);
    sortByColumn(0, Qt::DescendingOrder);
    setIndentation(0);
    setRootIsDecorated(false);
}

FriendTree::~FriendTree() = default;

// The view's own sorting is off while a batch lives, from the first change that moves a row
// on: with it on, every row added schedules a sort of the whole tree, which the next look-up of
// any item runs at once, so adding n rows sorted the tree n times. Turned on again, it sorts
// once; a batch that moved nothing (answers that repeat what a row shows) sorts nothing.
FriendTree::SortBatch::SortBatch(FriendTree& tree) : m_tree(tree) { ++m_tree.m_sortBatches; }

void FriendTree::holdSorting()
{
    if (m_sortBatches == 0)
        return;
    m_sortDue = true;
    if (!m_sortingHeld && isSortingEnabled()) {
        m_sortingHeld = true;
        setSortingEnabled(false);
    }
}

FriendTree::SortBatch::~SortBatch()
{
    if (--m_tree.m_sortBatches > 0)
        return;
    const bool due = m_tree.m_sortDue;
    m_tree.m_sortDue = false;
    if (m_tree.m_sortingHeld) {
        m_tree.m_sortingHeld = false;
        m_tree.setSortingEnabled(true);  // sorts the tree once
    } else if (due) {
        m_tree.sortItems(0, Qt::DescendingOrder);
    }
}

void FriendTree::resortRow(FriendTreeItem& row)
{
    if (m_sortBatches > 0) {
        holdSorting();
        return;
    }
    row.item->setData(0, kResortRole, row.item->data(0, kResortRole).toUInt() + 1);
}

void FriendTree::setRowColors(int mode, const QString& first, const QString& second)
{
    if (mode != 1)
        return;
    m_firstColor = first;
    m_secondColor = second;
}

void FriendTree::setProfileCacheOptions(bool useCache, bool saveToDisk)
{
    m_useCache = useCache;
    m_saveToDisk = saveToDisk;
}

FriendTreeHeader* FriendTree::categoryHeader(const QString& name) const
{
    const auto found = m_categories.find(name);
    return found == m_categories.end() ? nullptr : found->second->header;
}

void FriendTree::addCategory(FriendTreeHeader* header, const QString& name, int index, QSize size, bool withPlaceholder)
{
    if (hasCategory(name))
        return;
    holdSorting();
    auto category = std::make_unique<FriendTreeCategory>();
    category->header = header ? header : new FriendTreeHeader(this);
    category->header->setParent(this);
    category->item = new CustomItem(this, false);
    category->item->setSizeHint(0, size);
    category->header->setTreeItem(category->item);
    if (index == -1)
        index = topLevelItemCount();
    category->header->setPosition(index);
    category->header->setCategoryName(name);
    category->header->setFixedSize(size);
    category->header->show();
    setItemWidget(category->item, 0, category->header);
    category->item->setExpanded(true);
    FriendTreeCategory& entry = *category;
    m_categories.emplace(name, std::move(category));
    if (!entry.placeholder)
        entry.placeholder = new FriendTreeChild();
    if (withPlaceholder) {
        const QString text = name == tr("FAVORITE") ? tr("Favorites there is no friend.") : tr("Drag to add afriend.");
        createRow(entry, {entry.placeholder, QString(), text, true, 5, kPlaceholderHeight, true, QString()});
        entry.header->setItemCount(entryCount(entry));
    } else {
        // Never shown: the tree owns it through nothing else.
        entry.placeholder->setParent(this);
        entry.placeholder->hide();
    }
}

FriendTreeItem* FriendTree::createRow(FriendTreeCategory& category, const NewRow& row)
{
    holdSorting();
    auto entry = std::make_unique<FriendTreeItem>();
    entry->widget = row.widget ? row.widget : new FriendTreeChild(this);
    entry->widget->setParent(this);
    entry->widget->setRoundProfile(m_roundProfile);
    entry->widget->setInfo(row.userId, row.nickname, row.placeholder, m_presenceDot, row.text, m_useCache,
                           m_saveToDisk);
    entry->widget->setFixedHeight(row.height);
    entry->item = new CustomItem(category.item, QStringList(), 0, row.sortable);
    entry->item->setText(1, row.nickname);
    entry->item->setText(2, QString::number(row.state));
    entry->widget->setTreeItem(entry->item);
    entry->item->setRowWidget(entry->widget);
    // The row's height whether its widget is in the view or not.
    entry->item->setSizeHint(0, QSize(0, row.height));
    if (row.nickname == tr("No NickName"))
        entry->item->setHidden(true);
    entry->widget->hide();  // the layout, due now, puts it in the view when the row is in sight
    FriendTreeItem* made = entry.get();
    category.children[row.userId] = std::move(entry);
    return made;
}

void FriendTree::addFriendItem(FriendTreeChild* widget, const QString& category, const QString& userId,
                               const QString& nickname, const QString& subText, const QString& text,
                               const QString& imageUrl, int state, int /*width*/, int height, bool sortable)
{
    if (category.isEmpty())
        return;
    if (!hasCategory(category))
        addCategory(new FriendTreeHeader(this), category, -1, kNewCategorySize, true);
    FriendTreeCategory& entry = *m_categories.at(category);
    const auto existing = entry.children.find(userId);
    if (existing != entry.children.end()) {
        FriendTreeItem& row = *existing->second;
        row.state = state;
        row.widget->updateInfo(nickname, subText, text, imageUrl, state);
        // Each of these marks the row changed and makes the view look it up: only what differs.
        // The row keeps its place unless its name or state (the sort key) changed.
        const QString stateText = QString::number(state);
        const bool moves = row.item->text(1) != nickname || row.item->text(2) != stateText;
        if (row.item->text(1) != nickname)
            row.item->setText(1, nickname);
        if (row.item->text(2) != stateText)
            row.item->setText(2, stateText);
        // Showing a row lays out the whole view again, even one that was shown already.
        if (nickname != tr("No NickName") && row.item->isHidden())
            row.item->setHidden(false);
        if (moves)
            resortRow(row);
        if (widget && widget != row.widget && !widget->parent())
            widget->deleteLater();  // an unused row handed over without an owner
        return;
    }
    const SortBatch batch(*this);
    for (const auto& child : entry.children) {
        if (child.second->widget->isPlaceholder()) {
            child.second->item->setHidden(true);
            break;
        }
    }
    FriendTreeItem* row = createRow(entry, {widget, userId, nickname, false, state, height, sortable, text});
    entry.header->setItemCount(entryCount(entry));
    row->state = state;
    row->widget->updateInfo(nickname, subText, text, imageUrl, state);
}

bool FriendTree::removeChild(const QString& category, const QString& userId)
{
    const auto found = m_categories.find(category);
    if (found == m_categories.end())
        return false;
    FriendTreeCategory& entry = *found->second;
    const auto row = entry.children.find(userId);
    if (row == entry.children.end())
        return false;
    CustomItem* item = row->second->item;
    releaseRowWidget(*row->second);
    entry.item->removeChild(item);
    delete item;
    if (row->second->widget == entry.placeholder)
        entry.placeholder = nullptr;
    entry.children.erase(row);
    if (entry.children.size() == 1)
        entry.children.begin()->second->item->setHidden(false);
    entry.header->setItemCount(entryCount(entry));
    return true;
}

void FriendTree::removeChildFromAll(const std::string& userId)
{
    std::list<QString> names;
    for (const auto& category : m_categories)
        names.push_back(category.second->header->getCategoryName());
    for (const QString& name : names)
        removeChild(name, QString::fromStdString(userId));
}

void FriendTree::removeCategory(const QString& name)
{
    const auto found = m_categories.find(name);
    if (found == m_categories.end())
        return;
    CustomItem* item = found->second->item;
    for (const auto& row : found->second->children)
        releaseRowWidget(*row.second);
    delete takeTopLevelItem(indexOfTopLevelItem(item));
    m_categories.erase(found);
    updateCategoryIndexes();
}

void FriendTree::clearCategory(const QString& name)
{
    const auto found = m_categories.find(name);
    if (found == m_categories.end())
        return;
    FriendTreeCategory& entry = *found->second;
    for (auto it = entry.children.begin(); it != entry.children.end();) {
        if (it->second->widget->isPlaceholder()) {
            ++it;
            continue;
        }
        CustomItem* item = it->second->item;
        releaseRowWidget(*it->second);
        entry.item->removeChild(item);
        delete item;
        it = entry.children.erase(it);
    }
    entry.header->setItemCount(entryCount(entry));
}

int FriendTree::updateCategoryIndexes()
{
    int n = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (auto* header = qobject_cast<FriendTreeHeader*>(itemWidget(topLevelItem(i), 0)))
            header->setPosition(++n);
    }
    return n;
}

bool FriendTree::setChildSubText(const QString& category, const QString& userId, const QString& subText)
{
    const auto found = m_categories.find(category);
    if (found == m_categories.end())
        return false;
    const auto row = found->second->children.find(userId);
    if (row == found->second->children.end())
        return false;
    row->second->widget->setSubText(subText);
    return true;
}

bool FriendTree::hasChild(const QString& category, const QString& userId) const
{
    const auto found = m_categories.find(category);
    return found != m_categories.end() && found->second->children.count(userId) > 0;
}

FriendTreeItem* FriendTree::child(const QString& category, const QString& userId) const
{
    const auto found = m_categories.find(category);
    if (found == m_categories.end())
        return nullptr;
    const auto row = found->second->children.find(userId);
    return row == found->second->children.end() ? nullptr : row->second.get();
}

std::list<FriendTreeItem*> FriendTree::findItems(const std::string& userId) const
{
    // Rows are filed by user id in each category.
    const QString key = QString::fromStdString(userId);
    std::list<FriendTreeItem*> rows;
    for (const auto& category : m_categories) {
        const auto found = category.second->children.find(key);
        if (found != category.second->children.end() && found->second->widget->getUserId() == userId)
            rows.push_back(found->second.get());
    }
    return rows;
}

std::list<FriendTreeChild*> FriendTree::findChildren(const std::string& userId) const
{
    std::list<FriendTreeChild*> widgets;
    for (FriendTreeItem* row : findItems(userId))
        widgets.push_back(row->widget);
    return widgets;
}

std::map<QString, FriendTreeItem*> FriendTree::getSelectedItems() const
{
    std::map<QString, FriendTreeItem*> selected;
    for (const auto& category : m_categories) {
        for (const auto& child : category.second->children) {
            const CustomItem* item = child.second->item;
            if (item->treeWidget() && item->isSelected())
                selected.emplace(child.first, child.second.get());
        }
    }
    return selected;
}

FriendTreeChild* FriendTree::childAt(const QPoint& point) const { return rowWidgetOf(itemAt(point)); }

FriendTreeChild* FriendTree::rowWidgetOf(QTreeWidgetItem* item)
{
    const auto* row = dynamic_cast<CustomItem*>(item);
    return row ? row->rowWidget() : nullptr;
}

std::string FriendTree::getUserIdAt(const QPoint& point) const
{
    const FriendTreeChild* row = childAt(point);
    return row ? row->getUserId() : std::string();
}

QString FriendTree::getCategoryOfItem(QTreeWidgetItem* item) const
{
    if (!item || !item->parent())
        return {};
    const auto* header = qobject_cast<FriendTreeHeader*>(itemWidget(item->parent(), 0));
    return header ? header->getCategoryName() : QString();
}

QString FriendTree::getCategoryAt(const QPoint& point) const
{
    const FriendTreeChild* row = childAt(point);
    return row ? getCategoryOfItem(row->treeItem()) : QString();
}

void FriendTree::deselectOthers(QTreeWidgetItem* keep)
{
    if (isCtrlPressed())
        return;
    for (const auto& category : m_categories) {
        for (const auto& child : category.second->children) {
            CustomItem* item = child.second->item;
            if (item != keep && item->treeWidget() && item->isSelected())
                child.second->widget->setSelected(false);
        }
    }
}

void FriendTree::mousePressEvent(QMouseEvent* event)
{
    if (!isCtrlPressed() && event->button() == Qt::LeftButton) {
        FriendTreeChild* row = childAt(event->pos());
        deselectOthers(row ? row->treeItem() : nullptr);
    }
    QTreeView::mousePressEvent(event);
}

void FriendTree::mouseReleaseEvent(QMouseEvent* event) { QTreeWidget::mouseReleaseEvent(event); }

void FriendTree::rowsInserted(const QModelIndex&, int, int)
{
    // The full layout places the row widgets as well (updateGeometries).
    scheduleDelayedItemsLayout();
}

void FriendTree::updateEditorGeometries() { placeRowWidgets(); }

void FriendTree::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    placeRowWidgets();
}

void FriendTree::placeRowWidgets()
{
    // Looking up the first row lays the view out first when a layout is due; that layout comes
    // back here and has placed everything by the time the walk below begins.
    std::set<QTreeWidgetItem*> inSight;
    QStyleOptionViewItem option = viewOptions();
    const int bottom = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        if (rect.top() >= bottom)
            break;
        QTreeWidgetItem* item = itemFromIndex(index);
        QWidget* widget = indexWidget(index);
        FriendTreeChild* row = rowWidgetOf(item);
        if (!widget && row)
            setIndexWidget(index, widget = new RowHolder(row, viewport()));
        if (!widget || !rect.isValid())
            continue;
        option.rect = rect;
        if (QAbstractItemDelegate* delegate = itemDelegate(index))
            delegate->updateEditorGeometry(widget, option, index);
        widget->show();
        inSight.insert(item);
    }
    for (const auto& [name, category] : m_categories) {
        if (!inSight.count(category->item) && !category->header->isHidden())
            category->header->hide();
        for (const auto& [id, row] : category->children)
            if (!inSight.count(row->item))
                detachRowWidget(*row);
    }
}

void FriendTree::detachRowWidget(FriendTreeItem& row)
{
    if (!row.widget || row.widget->parentWidget() == this)
        return;
    row.widget->setParent(this);  // hidden by that
    removeItemWidget(row.item, 0);  // deletes the holder
}

void FriendTree::releaseRowWidget(FriendTreeItem& row)
{
    detachRowWidget(row);
    if (row.widget)
        row.widget->deleteLater();
}

void FriendTree::enterEvent(QEvent* event)
{
    verticalScrollBar()->show();
    QWidget::enterEvent(event);
}

void FriendTree::leaveEvent(QEvent* event)
{
    verticalScrollBar()->hide();
    QWidget::leaveEvent(event);
}

void FriendTree::resizeEvent(QResizeEvent* event) { QTreeWidget::resizeEvent(event); }

bool FriendTree::refusedWhileChatting(const std::string& userId)
{
    const auto& check = chattingCheck();
    if (!check || !check(userId))
        return false;
    CommonMsgBox::showMsgBox(this, tr("Cannot block the user who is talking \ncurrently."), 0, tr("Cannot block"));
    return true;
}

bool FriendTree::blockFriend(const std::string& userId)
{
    HV::MessengerUI::HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    if (!bridge) {
        qCritical() << "Invalid MsgLibInterface.";
        return false;
    }
    if (refusedWhileChatting(userId))
        return false;
    if (CommonMsgBox::showMsgBox(this, tr("Add blocking?"), 1, tr("Friend Blocking confirm")) != 1)
        return false;
    if (refusedWhileChatting(userId))
        return false;
    // The bridge may have gone while the question was open.
    bridge = getMessengerContext()->bridge;
    if (!bridge)
        return false;
    bridge->RequestAddBlockingUser(userId);
    removeChildFromAll(userId);
    return true;
}

void FriendTree::updateUserProfile(const std::string userId, const std::wstring nickname, const std::string imageUrl)
{
    for (FriendTreeChild* row : findChildren(userId)) {
        if (!nickname.empty())
            row->setNickname(QString::fromStdWString(nickname));
        row->setProfileImageUrl(QString::fromStdString(imageUrl));
    }
}
