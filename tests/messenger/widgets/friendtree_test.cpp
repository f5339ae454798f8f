// The friend tree base: categories, placeholders, rows added, updated, hidden and removed.
#include "widgetkit.h"

#include "messenger/widgets/customitem.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/friendtreeheader.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FriendTreeTest : public ::testing::Test
{
protected:
    void add(const QString& category, const QString& id, const QString& nickname, int state = 0)
    {
        tree.addFriendItem(nullptr, category, id, nickname, "sub", "text", QString(), state, 240, 48, true);
    }
    QTreeWidgetItem* itemOf(const QString& category, const QString& id)
    {
        for (FriendTreeItem* row : tree.findItems(id.toStdString())) {
            if (tree.getCategoryOfItem(row->item) == category)
                return row->item;
        }
        return nullptr;
    }
    QTreeWidgetItem* placeholderOf(const QString& category)
    {
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree.topLevelItem(i);
            auto* header = qobject_cast<FriendTreeHeader*>(tree.itemWidget(top, 0));
            if (header && header->getCategoryName() == category) {
                for (int c = 0; c < top->childCount(); ++c) {
                    auto* row = static_cast<CustomItem*>(top->child(c))->rowWidget();
                    if (row && row->isPlaceholder())
                        return top->child(c);
                }
            }
        }
        return nullptr;
    }
    QStringList order(const QString& category)
    {
        QStringList names;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree.topLevelItem(i);
            if (tree.categoryHeader(category)->treeItem() != top)
                continue;
            for (int c = 0; c < top->childCount(); ++c) {
                if (!static_cast<CustomItem*>(top->child(c))->rowWidget()->isPlaceholder())
                    names << top->child(c)->text(1);
            }
        }
        return names;
    }

    quarn::test::WidgetKitEnv env;
    FriendTree tree;
};

TEST_F(FriendTreeTest, AFriendInANewCategoryMakesItWithItsPlaceholder)
{
    add("Work", "u1", "Alice");
    ASSERT_TRUE(tree.hasCategory("Work"));
    FriendTreeHeader* header = tree.categoryHeader("Work");
    EXPECT_EQ(header->size(), QSize(240, 39));
    EXPECT_EQ(header->itemCount(), 1) << "the placeholder is not counted";
    QTreeWidgetItem* placeholder = placeholderOf("Work");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->text(1), "Drag to add afriend.");
    EXPECT_TRUE(placeholder->isHidden()) << "the first friend hides it";

    add("FAVORITE", "u1", "Alice");
    EXPECT_EQ(placeholderOf("FAVORITE")->text(1), "Favorites there is no friend.");
    EXPECT_EQ(tree.findChildren("u1").size(), 2u) << "one person may stand in two categories";
}

TEST_F(FriendTreeTest, RemovingTheLastFriendShowsThePlaceholderAndZero)
{
    add("Work", "u1", "Alice");
    add("Work", "u2", "Bob");
    EXPECT_EQ(tree.categoryHeader("Work")->itemCount(), 2);
    EXPECT_TRUE(tree.removeChild("Work", "u1"));
    EXPECT_TRUE(placeholderOf("Work")->isHidden());
    EXPECT_TRUE(tree.removeChild("Work", "u2"));
    EXPECT_FALSE(placeholderOf("Work")->isHidden());
    EXPECT_EQ(tree.categoryHeader("Work")->itemCount(), 0);
    EXPECT_FALSE(tree.removeChild("Work", "u2")) << "a missing row reports false";
    EXPECT_FALSE(tree.removeChild("Nowhere", "u1"));
}

TEST_F(FriendTreeTest, AddingAnExistingRowUpdatesItAndResorts)
{
    add("Work", "u1", "Alice", 0);
    add("Work", "u2", "Bob", 0);
    EXPECT_EQ(order("Work"), QStringList({"Alice", "Bob"}));
    add("Work", "u2", "Bob", 4);
    EXPECT_EQ(order("Work"), QStringList({"Bob", "Alice"})) << "playing goes to the top";
    EXPECT_EQ(tree.findChildren("u2").size(), 1u);
    EXPECT_EQ(tree.findItems("u2").front()->state, 4);
    EXPECT_EQ(tree.findChildren("u2").front()->state(), 4);
}

// Rows added in one batch are sorted once, into the same order as one by one; of the row
// widgets only those in sight are shown, and scrolling shows the others.
TEST_F(FriendTreeTest, ABatchIsSortedAndOnlyTheRowsInSightAreShown)
{
    constexpr int kRows = 120;
    tree.resize(240, 300);
    tree.show();
    QStringList online, offline;
    {
        const FriendTree::SortBatch batch(tree);
        for (int i = kRows - 1; i >= 0; --i) {
            const QString name = QString("Friend %1").arg(i, 3, 10, QChar('0'));
            add("Work", QString("u%1").arg(i), name, i % 3 == 0 ? 0 : 5);
            (i % 3 == 0 ? online : offline) << name;
        }
    }
    add("Work", "late", "Friend 0005", 0);  // one more, outside a batch, goes to its place
    online << "Friend 0005";
    online.sort();
    offline.sort();
    EXPECT_EQ(order("Work"), online + offline);

    const auto shownRows = [this] {
        int shown = 0;
        for (int i = 0; i < kRows; ++i)
            for (FriendTreeChild* row : tree.findChildren(QString("u%1").arg(i).toStdString()))
                shown += row->isVisible();
        return shown;
    };
    const auto placedAtItsRow = [this](const std::string& id) {
        FriendTreeItem* row = tree.findItems(id).front();
        return row->widget->isVisible() &&
               row->widget->mapTo(tree.viewport(), QPoint(0, 0)).y() == tree.visualItemRect(row->item).top();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return placedAtItsRow("u0"); }, 5000)) << "the first row is in sight";
    EXPECT_LE(shownRows(), 300 / 48 + 2) << "rows out of sight have their widgets hidden";
    const std::string last = QString("u%1").arg(kRows - 1).toStdString();
    EXPECT_FALSE(tree.findItems(last).front()->widget->isVisible());
    tree.scrollToItem(tree.findItems(last).front()->item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return placedAtItsRow(last); }, 5000)) << "scrolled into sight";
    EXPECT_FALSE(tree.findItems("u0").front()->widget->isVisible());
    EXPECT_LE(shownRows(), 300 / 48 + 2);
}

TEST_F(FriendTreeTest, RowsWithoutANicknameStayHiddenUntilOneArrives)
{
    add("Work", "u1", "No NickName");
    EXPECT_TRUE(itemOf("Work", "u1")->isHidden());
    add("Work", "u1", "Carol");
    EXPECT_FALSE(itemOf("Work", "u1")->isHidden());
}

TEST_F(FriendTreeTest, CategoriesKeepTheOrderOfAdding)
{
    tree.addCategory(nullptr, "B", -1, QSize(240, 39), true);
    tree.addCategory(nullptr, "A", -1, QSize(240, 39), true);
    tree.addCategory(nullptr, "C", 0, QSize(240, 39), false);
    EXPECT_EQ(tree.categoryHeader("C")->position(), 0);
    EXPECT_EQ(tree.indexOfTopLevelItem(tree.categoryHeader("C")->treeItem()), 2) << "the index only numbers it";
    FriendTreeHeader* before = tree.categoryHeader("A");
    tree.addCategory(nullptr, "A", -1, QSize(240, 10), false);
    EXPECT_EQ(tree.categoryHeader("A"), before) << "an existing name changes nothing";
    EXPECT_EQ(tree.updateCategoryIndexes(), 3);
    EXPECT_EQ(tree.categoryHeader("C")->position(), 3);
    tree.removeCategory("B");
    EXPECT_FALSE(tree.hasCategory("B"));
    EXPECT_EQ(tree.categoryHeader("A")->position(), 1);
}

TEST_F(FriendTreeTest, ClearingKeepsThePlaceholder)
{
    add("Work", "u1", "Alice");
    add("Work", "u2", "Bob");
    tree.clearCategory("Work");
    EXPECT_FALSE(tree.hasChild("Work", "u1"));
    EXPECT_FALSE(tree.hasChild("Work", "u2"));
    EXPECT_TRUE(tree.hasChild("Work", ""));
    EXPECT_EQ(tree.categoryHeader("Work")->itemCount(), 0);
}

TEST_F(FriendTreeTest, RemovingFromAllAndSelection)
{
    add("Work", "u1", "Alice");
    add("FAVORITE", "u1", "Alice");
    add("Work", "u2", "Bob");
    itemOf("Work", "u1")->setSelected(true);
    itemOf("FAVORITE", "u1")->setSelected(true);
    EXPECT_EQ(tree.getSelectedItems().size(), 1u) << "one entry per user";
    tree.deselectOthers(itemOf("Work", "u2"));
    EXPECT_TRUE(tree.getSelectedItems().empty());
    EXPECT_TRUE(tree.setChildSubText("Work", "u2", "away since noon"));
    EXPECT_EQ(tree.findChildren("u2").front()->subText(), "away since noon");
    EXPECT_FALSE(tree.setChildSubText("Work", "nobody", "x"));
    tree.removeChildFromAll("u1");
    EXPECT_TRUE(tree.findChildren("u1").empty());
    EXPECT_TRUE(tree.hasChild("Work", "u2"));
}

TEST_F(FriendTreeTest, BlockingWithoutABridgeSendsNothing)
{
    add("Work", "u1", "Alice");
    EXPECT_FALSE(tree.blockFriend("u1"));
    EXPECT_TRUE(tree.hasChild("Work", "u1"));
}

TEST_F(FriendTreeTest, FriendsDroppedOnARowNameItsCategory)
{
    tree.addCategory(nullptr, "Empty", -1, QSize(240, 39), true);
    add("Work", "u1", "Alice");
    tree.resize(260, 400);
    tree.show();
    QApplication::processEvents();
    struct Case
    {
        FriendTreeChild* row;
        const char* format;
        QString category;
    };
    FriendTreeChild* placeholder = nullptr;
    for (FriendTreeItem* row : tree.findItems(""))
        if (tree.getCategoryOfItem(row->item) == "Empty")
            placeholder = row->widget;
    ASSERT_TRUE(placeholder);
    const std::vector<Case> cases = {
        {placeholder, kFriendDragFormat, "Empty"},
        {tree.findChildren("u1").front(), kFriendDragFormat, "Work"},
    };
    for (const Case& c : cases) {
        QSignalSpy dropped(c.row, &FriendTreeChild::signal_DropEvent);
        QMimeData data;
        data.setData(c.format, "u9");
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the row: the application delivers drops only inside a running drag.
        static_cast<QObject*>(c.row)->event(&drop);
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(dropped.first().first().toString(), c.category);
    }
    QMimeData other;
    other.setText("plain");
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(tree.findChildren("u1").front())->event(&enter);
    EXPECT_FALSE(enter.isAccepted()) << "other data is ignored";
}

TEST(FriendTreeHeaderTest, CountShowsEntriesLessThePlaceholder)
{
    FriendTreeHeader header;
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {5, 4}, {0, 4}, {-3, 4}};
    for (const auto& [given, shown] : cases) {
        header.setItemCount(given);
        EXPECT_EQ(header.itemCount(), shown) << given;
    }
}

} // namespace
