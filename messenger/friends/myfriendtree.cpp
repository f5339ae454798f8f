#include "myfriendtree.h"

#include "friendlistmodel.h"
#include "myfriendtreeheader.h"

#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/friendtreechild.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <set>

namespace HV {
namespace MessengerUI {

namespace {
const char kDragFormat[] = "application/x-dnditemdata";
constexpr int kRowWidth = 240;
constexpr int kRowHeight = 48;
const QSize kHeaderSize(240, 39);
} // namespace

MyFriendTree::MyFriendTree(FriendListModel* model, QWidget* parent) : FriendTree(parent), m_model(model)
{
    setAcceptDrops(true);
    connect(m_model, &FriendListModel::changed, this, &MyFriendTree::sync);
    sync();
}

void MyFriendTree::addHeader(const QString& name)
{
    auto* header = new MyFriendTreeHeader;
    addCategory(header, name, -1, kHeaderSize, true);
    connect(header, &MyFriendTreeHeader::signal_UpCategory, this, &MyFriendTree::slot_UpCategory);
    connect(header, &MyFriendTreeHeader::signal_DownCategory, this, &MyFriendTree::slot_DownCategory);
    connect(header, &MyFriendTreeHeader::signal_RenameCategory, this, &MyFriendTree::slot_RenameCategory);
    connect(header, &MyFriendTreeHeader::signal_RemoveCategory, this, &MyFriendTree::slot_RemoveCategory);
    connect(header, &MyFriendTreeHeader::signal_NewCategory, this, &MyFriendTree::slot_NewCategory);
}

void MyFriendTree::sync()
{
    const QStringList order = m_model->categoryNames();
    if (order != m_shownOrder) {
        // Categories came, went or moved: lay the tree out again in the model's order.
        for (const QString& name : m_shownOrder)
            removeCategory(name);
        m_shownRows.clear();
        for (const QString& name : order)
            addHeader(name);
        updateCategoryIndexes();
        m_shownOrder = order;
    }
    for (const FriendCategory& category : m_model->categories()) {
        std::set<std::string> present;
        for (const FriendRow& row : category.rows) {
            present.insert(row.id);
            const bool isNew = !hasChild(category.name, QString::fromStdString(row.id));
            addFriendItem(nullptr, category.name, QString::fromStdString(row.id), row.nickName, row.activity,
                          QString::fromStdString(row.gameTitle), QString::fromStdString(row.profileImageUrl),
                          row.presence, kRowWidth, kRowHeight, true);
            if (isNew)
                for (FriendTreeChild* child : findChildren(row.id))
                    connect(child, &FriendTreeChild::signal_DropEvent, this, &MyFriendTree::slot_DropEvent,
                            Qt::UniqueConnection);
        }
        // Rows of friends that left this category.
        std::set<std::string>& shown = m_shownRows[category.name];
        for (const std::string& id : shown)
            if (!present.count(id))
                removeChild(category.name, QString::fromStdString(id));
        shown = present;
        if (FriendTreeHeader* header = categoryHeader(category.name))
            header->setItemCount(int(category.rows.size()));
    }
}

void MyFriendTree::slot_UpCategory(QString currentHeader, int) { m_model->moveCategoryUp(currentHeader); }
void MyFriendTree::slot_DownCategory(QString currentHeader, int) { m_model->moveCategoryDown(currentHeader); }
void MyFriendTree::slot_RemoveCategory(QString currentHeader, int) { m_model->removeCategory(currentHeader); }

void MyFriendTree::slot_RenameCategory(QString currentHeader, QString& newText, int)
{
    if (m_model->renameCategory(currentHeader, newText))
        return;
    if (m_model->categoryNames().contains(newText)) {
        CommonMsgBox box(this, tr("duplicate category. Retry."), 0, tr("duplicate"));
        box.exec();
    }
    newText = currentHeader;
}

void MyFriendTree::slot_NewCategory()
{
    const QString name = m_model->newCategory();
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    if (auto* header = qobject_cast<MyFriendTreeHeader*>(categoryHeader(name)))
        header->beginRename();
}

void MyFriendTree::slot_DropEvent(QString destHeader)
{
    std::vector<std::pair<std::string, QString>> moves;
    for (const auto& [id, entry] : getSelectedItems())
        if (!id.isEmpty() && entry && entry->item)
            moves.emplace_back(id.toStdString(), getCategoryOfItem(entry->item));
    for (const auto& [id, source] : moves)
        m_model->dropFriend(id, source, destHeader);
    deselectOthers(nullptr);
}

bool MyFriendTree::acceptDrag(QDropEvent* event)
{
    // Only rows dragged inside this list count; anything from elsewhere is refused.
    QObject* source = event->source();
    const bool ours = source == this || (source && isAncestorOf(qobject_cast<QWidget*>(source)));
    if (!event->mimeData()->hasFormat(kDragFormat) || !ours) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return true;
}

void MyFriendTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrag(event))
        QAbstractItemView::dragEnterEvent(event);
}

void MyFriendTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptDrag(event))
        QTreeView::dragMoveEvent(event);
}

void MyFriendTree::dropEvent(QDropEvent* event)
{
    if (acceptDrag(event))
        QTreeWidget::dropEvent(event);
}

} // namespace MessengerUI
} // namespace HV
