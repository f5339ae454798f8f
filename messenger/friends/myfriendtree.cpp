#include "myfriendtree.h"

#include "messenger/core/friendlinks.h"
#include "messenger/core/messengerhub.h"
#include "myfriendtreechild.h"
#include "myfriendtreeheader.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/core/gameinfo.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/mymenu.h"
#include "messenger/widgets/qprofile.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QWidgetAction>

#include <algorithm>
#include <memory>

namespace HV {
namespace MessengerUI {

namespace {
constexpr int kRowWidth = 240;
constexpr int kRowHeight = 48;
const QSize kHeaderSize(240, 39);
const QString kSeparator = QStringLiteral("-");

void keepChatWindowsOnTop(bool on)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* room = qobject_cast<ChatDialog*>(window))
            room->SetAlwaysOnTop(on);
}

QPixmap dragPicture(const FriendTreeChild& row, const QFont& baseFont)
{
    QPixmap picture(151, 53);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(0.7);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRect frame(QPoint(0, 4), QPoint(147, 49));
    painter.fillRect(frame, QColor("#ffffff"));
    painter.setPen(QColor("#8E949D"));
    painter.drawRect(frame);
    QFont font = baseFont;
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor("#444444"));
    const QString nick = painter.fontMetrics().elidedText(row.nickname(), Qt::ElideRight, 87);
    const QRect text = painter.fontMetrics().boundingRect(QRect(QPoint(51, 0), QPoint(147, 45)), Qt::TextWordWrap, nick);
    painter.drawText(QRect(51, 27 - text.height() / 2, text.width(), text.height()), Qt::AlignLeft, nick);
    if (row.profile()) {
        const QPixmap face = row.profile()->getPixmap();
        if (!face.isNull()) {
            QPainterPath circle;
            circle.addEllipse(10, 10, 43, 43);
            painter.setClipPath(circle);
            painter.drawPixmap(QRect(10, 10, 43, 43), face);
        }
    }
    return picture;
}

} // namespace

MyFriendTree::MyFriendTree(FriendListModel* model, QWidget* parent) : FriendTree(parent), m_model(model)
{
    setStyleSheet(CSS::Instance()->getTreeWidgetStyle("myfirend"));
    verticalScrollBar()->setStyleSheet(CSS::Instance()->getScrollAreaStyle("friend"));
    verticalScrollBar()->setPageStep(10);
    verticalScrollBar()->hide();
    setRowColors(1, QStringLiteral("#DEE6EF"), QStringLiteral("#C9D7E7"));
    setRoundProfile(true);
    // Each friend's picture carries the presence mark (online, away, busy, playing, offline).
    setPresenceDotVisible(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAttribute(Qt::WA_MouseTracking);
    setProfileCacheOptions(false, true);
    if (MessengerHub* mediator = getMessengerContext()->mediator)
        connect(mediator, &MessengerHub::signal_updateGameInfo, this, &MyFriendTree::slot_updateGameInfo);
    m_pendingTimer.setSingleShot(true);
    m_pendingTimer.setInterval(0);
    connect(&m_pendingTimer, &QTimer::timeout, this, &MyFriendTree::syncPending);
    connect(m_model, &FriendListModel::changed, this, &MyFriendTree::sync);
    connect(m_model, &FriendListModel::rowsChanged, this, &MyFriendTree::syncRows);
    sync();
}

MyFriendTree::~MyFriendTree() { releaseGameInfos(); }

// The host makes the records it hands over and leaves them to us (the facade's contract):
// they go with the map.
void MyFriendTree::releaseGameInfos()
{
    for (const auto& entry : m_gameInfos)
        std::unique_ptr<GameInfo> owned(entry.second);
    m_gameInfos.clear();
}

void MyFriendTree::requestGameInfos()
{
    if (MessengerHub* mediator = getMessengerContext()->mediator)
        mediator->requestGameInfo(&m_gameInfos);
}

void MyFriendTree::slot_updateGameInfo()
{
    // The host refills the map with records of its own making.
    releaseGameInfos();
    requestGameInfos();
    emit signal_updateGameInfo();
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
    for (FriendTreeChild* placeholder : findChildren(std::string()))
        connect(placeholder, &FriendTreeChild::signal_DropEvent, this, &MyFriendTree::slot_DropEvent,
                Qt::UniqueConnection);
}

void MyFriendTree::syncRow(const QString& category, const FriendRow& row)
{
    const QString id = QString::fromStdString(row.id);
    FriendTreeItem* shown = child(category, id);
    MyFriendTreeChild* made = shown ? nullptr : new MyFriendTreeChild(nullptr, this);
    addFriendItem(made, category, id, row.nickName, row.activity, QString::fromStdString(row.gameCode),
                  QString::fromStdString(row.profileImageUrl), row.presence, kRowWidth, kRowHeight, true);
    if (made)
        connect(made, &MyFriendTreeChild::signal_DropEvent_my, this, &MyFriendTree::slot_DropEvent);
    auto* widget = qobject_cast<MyFriendTreeChild*>(made ? made : shown->widget);
    if (widget && (widget->gameTitle() != row.gameTitle || widget->gameCode() != row.gameCode))
        widget->setGamePresence(row.gameTitle, row.gameCode, row.gameStatus);
    m_shownRows[category].insert(row.id);
}

void MyFriendTree::syncCount(const FriendCategory& category)
{
    if (FriendTreeHeader* header = categoryHeader(category.name))
        header->setItemCount(int(category.rows.size()));
}

void MyFriendTree::sync()
{
    const QStringList order = m_model->categoryNames();
    if (order != m_shownOrder) {
        // Categories came, went or moved: lay the tree out again in the model's order.
        const SortBatch batch(*this);
        for (const QString& name : m_shownOrder)
            removeCategory(name);
        m_shownRows.clear();
        for (const QString& name : order)
            addHeader(name);
        updateCategoryIndexes();
        m_shownOrder = order;
    }
    // Every friend the model lists and every row shown is looked at again.
    std::vector<std::string> ids;
    for (const FriendCategory& category : m_model->categories())
        for (const FriendRow& row : category.rows)
            ids.push_back(row.id);
    for (const auto& [name, shown] : m_shownRows)
        ids.insert(ids.end(), shown.begin(), shown.end());
    syncRows(ids);
}

void MyFriendTree::syncRows(const std::vector<std::string>& ids)
{
    m_pendingRows.insert(ids.begin(), ids.end());
    // A few rows follow the model at once; a burst starts on the next turn, so that the turn
    // that changed the model (the roster's, a batch of answers) does not carry a slice as well.
    if (m_pendingRows.size() > size_t(kMinSliceRows))
        m_pendingTimer.start();
    else
        syncPending();
}

void MyFriendTree::syncPending()
{
    QElapsedTimer clock;
    clock.start();
    {
        // A handful of rows move one by one (a binary search each); more are sorted once.
        std::unique_ptr<SortBatch> batch;
        if (m_pendingRows.size() > 8)
            batch = std::make_unique<SortBatch>(*this);
        // However loaded the machine, a small list is done at once.
        for (int done = 0; !m_pendingRows.empty() && (done < kMinSliceRows || clock.elapsed() < kSliceMs); ++done) {
            const std::string id = *m_pendingRows.begin();
            m_pendingRows.erase(m_pendingRows.begin());
            syncFriend(id);
        }
    }
    for (const FriendCategory& category : m_model->categories())
        syncCount(category);
    if (!m_pendingRows.empty())
        m_pendingTimer.start();
}

void MyFriendTree::syncFriend(const std::string& id)
{
    for (const FriendCategory& category : m_model->categories()) {
        if (const FriendRow* row = m_model->findRow(category, id)) {
            syncRow(category.name, *row);
        } else if (m_shownRows[category.name].erase(id)) {
            removeChild(category.name, QString::fromStdString(id));
        }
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
        CommonMsgBox::showMsgBox(this, tr("duplicate category. Retry."), CommonMsgBox::OkOnly, tr("duplicate"));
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

QString MyFriendTree::rowCategoryAt(const QPoint& pos) const
{
    const FriendTreeChild* row = childAt(pos);
    if (!row || !row->treeItem())
        return {};
    return getCategoryOfItem(row->treeItem());
}

QStringList MyFriendTree::friendMenuItems(const QPoint& pos) const
{
    const FriendTreeChild* row = childAt(pos);
    if (!row || row->isPlaceholder() || getUserIdAt(pos).empty())
        return {};
    const QString category = rowCategoryAt(pos);
    const QString favorite = FriendListModel::favoriteName();
    const bool isFavorite = category == favorite || m_model->isFriendInCategory(row->getUserId(), favorite);
    QStringList items{tr("Send Message"), kSeparator, isFavorite ? tr("Release Favorite") : tr("Add Favorite")};
    if (category != favorite && category != FriendListModel::friendsName())
        items << tr("Move Category") << tr("Copy Category") << tr("Remove from Category");
    else
        items << tr("Copy Category");
    items << tr("View Timeline") << kSeparator << tr("Blocking Friend") << tr("Remove Friend");
    return items;
}

QStringList MyFriendTree::submenuTargets(const QPoint& pos) const
{
    const std::string id = getUserIdAt(pos);
    if (id.empty())
        return {};
    std::set<QString> holding;
    for (FriendTreeItem* entry : findItems(id))
        holding.insert(getCategoryOfItem(entry->item));
    QStringList names = m_model->categoryNames();
    names.sort();  // the submenus list the categories by name
    QStringList targets;
    for (const QString& name : names)
        if (name != FriendListModel::friendsName() && name != FriendListModel::favoriteName() && !holding.count(name))
            targets << name;
    return targets;
}

MyFriendTree::FriendMenuTarget MyFriendTree::menuTargetAt(const QPoint& pos) const
{
    const FriendTreeChild* row = childAt(pos);
    if (!row || row->isPlaceholder() || getUserIdAt(pos).empty())
        return {};
    return {row->getUserId(), rowCategoryAt(pos), row->nickname(), row->imageUrl().toStdString()};
}

void MyFriendTree::runFriendAction(const QPoint& pos, const QString& item, const QString& target)
{
    runFriendAction(menuTargetAt(pos), item, target);
}

void MyFriendTree::runFriendAction(const FriendMenuTarget& who, const QString& item, const QString& target)
{
    const std::string& id = who.id;
    const QString& category = who.category;
    if (id.empty())
        return;
    const QString favorite = FriendListModel::favoriteName();
    if (item == tr("Send Message")) {
        ChatDialog::ShowChat(ChatManager::Instance()->OpenSingleChat({QString::fromStdString(id), who.nickname, who.imageUrl}));
    } else if (item == tr("Add Favorite")) {
        m_model->addToCategory(id, favorite);
    } else if (item == tr("Release Favorite")) {
        m_model->removeFromCategory(id, favorite);
    } else if (item == tr("Move Category") && !target.isEmpty()) {
        m_model->dropFriend(id, category, target);
    } else if (item == tr("Copy Category") && !target.isEmpty()) {
        m_model->addToCategory(id, target);
    } else if (item == tr("Remove from Category")) {
        m_model->removeFromCategory(id, category);
    } else if (item == tr("View Timeline")) {
        FriendLinks::open(FriendLinks::timeline(FriendLinks::memberNumber(id)));
    } else if (item == tr("Blocking Friend")) {
        if (m_model->isFriend(id) && blockFriend(id))
            m_model->refresh();
    } else if (item == tr("Remove Friend")) {
        if (CommonMsgBox::showMsgBox(this, tr("Remove?"), 1, tr("Friend remove confirm")) != 1)
            return;
        HVMsgLibInterface* bridge = getMessengerContext()->bridge;
        if (bridge && m_model->isFriend(id)) {
            bridge->RequestRemoveFriend(id);
            removeChildFromAll(id);
        }
    }
}

void MyFriendTree::openChatAt(const QPoint& pos)
{
    const FriendMenuTarget who = menuTargetAt(pos);
    if (!who.id.empty())
        runFriendAction(who, tr("Send Message"));
}

std::list<QString> MyFriendTree::selectedIds() const
{
    std::list<QString> ids;
    for (const auto& [id, entry] : getSelectedItems())
        if (entry && entry->widget && !id.isEmpty())
            ids.push_back(id);
    return ids;
}

void MyFriendTree::showFriendMenu(const QPoint& pos)
{
    const QStringList items = friendMenuItems(pos);
    if (items.isEmpty())
        return;
    const QString menuStyle = CSS::Instance()->getMenuStyle("friendmenu").arg(QStringLiteral("12"));
    MyMenu menu(this);
    MyMenu moveMenu(this);
    MyMenu copyMenu(this);
    for (MyMenu* m : {&menu, &moveMenu, &copyMenu})
        m->setStyleSheet(menuStyle);
    moveMenu.setTitle(tr("Move Category"));
    copyMenu.setTitle(tr("Copy Category"));
    for (const QString& target : submenuTargets(pos)) {
        moveMenu.addAction(target)->setData(tr("Move Category"));
        copyMenu.addAction(target)->setData(tr("Copy Category"));
    }
    for (const QString& item : items) {
        if (item == kSeparator)
            menu.addSeparator();
        else if (item == tr("Move Category"))
            menu.addMenu(&moveMenu);
        else if (item == tr("Copy Category"))
            menu.addMenu(&copyMenu);
        else
            menu.addAction(item);
    }
    // The friend is taken now: while the menu is open a presence may re-sort the rows, and the
    // row under the point is then another friend's.
    const FriendMenuTarget who = menuTargetAt(pos);
    const QPointer<MyFriendTreeChild> row = qobject_cast<MyFriendTreeChild*>(childAt(pos));
    HomeExpandWidget::holdPanel(true);
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen) {
        if (row)
            row->updateLastGameButton();
    } else if (chosen->data().isValid()) {
        runFriendAction(who, chosen->data().toString(), chosen->text());
    } else {
        runFriendAction(who, chosen->text());
    }
    HomeExpandWidget::holdPanel(false);
}

void MyFriendTree::showInviteMenu()
{
    MyMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("friendmenu").arg(QStringLiteral("12")));
    const QAction* invite =
        menu.addLabelAction(tr("Invite multi chatting"), CSS::Instance()->getLabelStyle("myfriend_first"));
    HomeExpandWidget::holdPanel(true);
    const QAction* chosen = menu.exec(QCursor::pos());
    HomeExpandWidget::holdPanel(false);
    if (chosen == invite)
        ChatDialog::ShowChat(ChatManager::Instance()->OpenMultiChat(selectedIds()));
}

void MyFriendTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        FriendTree::mouseReleaseEvent(event);
        return;
    }
    if (selectedIds().size() > 1) {
        showInviteMenu();
    } else {
        const FriendTreeChild* row = childAt(event->pos());
        if (row && row->isPlaceholder())
            return;
        showFriendMenu(event->pos());
    }
    FriendTree::mouseReleaseEvent(event);
}

void MyFriendTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    openChatAt(event->pos());
    QTreeView::mouseDoubleClickEvent(event);
}

void MyFriendTree::mouseMoveEvent(QMouseEvent* event)
{
    const std::map<QString, FriendTreeItem*> selected = getSelectedItems();
    QTreeWidgetItem* under = itemAt(event->pos());
    if (!under || !itemWidget(under, 0) || selected.size() != 1 || isCtrlPressed() ||
        event->buttons() != Qt::LeftButton)
        return;
    const FriendTreeItem* entry = selected.begin()->second;
    if (!entry->widget || entry->widget->isPlaceholder())
        return;
    startDrag(event);
    QTreeView::mouseMoveEvent(event);
}

void MyFriendTree::startDrag(QMouseEvent* event)
{
    const FriendTreeItem* entry = getSelectedItems().begin()->second;
    QWidget* under = itemWidget(itemAt(event->pos()), 0);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kFriendDragFormat), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(dragPicture(*entry->widget, font()));
    drag->setHotSpot(event->pos() - under->pos());
    HomeExpandWidget::holdPanel(true);
    // The friend may be dropped into a chat room: every room window stays on top meanwhile.
    keepChatWindowsOnTop(true);
    // Drops count only while a drag of this list runs.
    m_dragging = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    m_dragging = false;
    keepChatWindowsOnTop(false);
    HomeExpandWidget::holdPanel(false);
}

void MyFriendTree::slot_DropEvent(QString destHeader)
{
    if (!m_dragging)
        return;  // a drop from elsewhere (another list, another program) moves nobody
    dropSelectionOn(destHeader);
}

void MyFriendTree::dropSelectionOn(const QString& category)
{
    std::vector<std::pair<std::string, QString>> moves;
    for (const auto& [id, entry] : getSelectedItems())
        if (!id.isEmpty() && entry && entry->item)
            moves.emplace_back(id.toStdString(), getCategoryOfItem(entry->item));
    for (const auto& [id, source] : moves)
        m_model->dropFriend(id, source, category);
    deselectOthers(nullptr);
}

bool MyFriendTree::acceptDrag(QDropEvent* event)
{
    // Only rows dragged inside this list count; anything from elsewhere is refused.
    QObject* source = event->source();
    const bool ours = source == this || (source && isAncestorOf(qobject_cast<QWidget*>(source)));
    if (!event->mimeData()->hasFormat(QLatin1String(kFriendDragFormat)) || !ours) {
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
    qDebug() << "MyFriendTree::dropEvent";
    if (acceptDrag(event))
        QTreeWidget::dropEvent(event);
}

} // namespace MessengerUI
} // namespace HV
