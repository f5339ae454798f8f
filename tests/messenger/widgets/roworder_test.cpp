// The row order of the messenger's trees: presence ranks, the name order and the chat-room
// member flags, and that the whole rule is a strict weak ordering.
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/roworder.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Row
{
    int state;
    QString name;
};

class RowOrderTest : public ::testing::Test
{
protected:
    CustomItem* row(const Row& r)
    {
        auto* item = new CustomItem(category, QStringList(), 0, true);
        item->setText(1, r.name);
        item->setText(2, QString::number(r.state));
        return item;
    }
    // True when a stands above b in the trees' descending order.
    bool above(const Row& a, const Row& b) { return *row(b) < *row(a); }

    QTreeWidget view;
    CustomItem* category = new CustomItem(&view, false);
};

TEST_F(RowOrderTest, PresenceThenNames)
{
    struct Case
    {
        Row upper;
        Row lower;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{4, "zed"}, {0, "Alice"}, "playing above online whatever the names"},
        {{0, "x"}, {3, "a"}, "online above busy"},
        {{3, "x"}, {2, "a"}, "busy above away"},
        {{2, "x"}, {5, "a"}, "away above offline"},
        {{0, "Alice"}, {0, "bob"}, "letters without regard to case"},
        {{0, "9lives"}, {0, QString::fromUtf8("\xea\xb0\x80na")}, "a digit before Hangul (code units)"},
        {{0, QString::fromUtf8("\xea\xb0\x80na")}, {0, "Zed"}, "non-letters before Latin letters"},
        {{0, "_x"}, {0, "a"}, "punctuation before letters"},
        {{0, "Ann"}, {0, "Anna"}, "a name that begins another stands above it"},
        {{0, "Ab"}, {0, "aZ"}, "a case-only difference does not hide a later one"},
        {{0, "x"}, {1, "a"}, "an unknown state ranks with offline, below online"},
        {{1, "a"}, {5, "b"}, "an unknown state and offline compare by name"},
        {{5, "a"}, {9, "b"}, "offline and an unknown state compare by name"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(above(c.upper, c.lower)) << c.why;
        EXPECT_FALSE(above(c.lower, c.upper)) << c.why;
    }
}

TEST_F(RowOrderTest, NamesEqualButForCaseAreEquivalentAndKeepTheirOrder)
{
    for (const auto& pair : std::vector<std::pair<QString, QString>>{{"ab", "Ab"}, {"ALICE", "alice"}, {"x1", "X1"}}) {
        EXPECT_FALSE(above({0, pair.first}, {0, pair.second})) << pair.first.toStdString();
        EXPECT_FALSE(above({0, pair.second}, {0, pair.first})) << pair.first.toStdString();
    }
    auto* fresh = new CustomItem(&view, false);
    for (const char* name : {"ab", "Ab", "Aa"}) {
        auto* item = new CustomItem(fresh, QStringList(), 0, true);
        item->setText(1, name);
        item->setText(2, "0");
    }
    view.sortItems(0, Qt::DescendingOrder);
    EXPECT_EQ(fresh->child(0)->text(1), "Aa");
    EXPECT_EQ(fresh->child(1)->text(1), "ab");
    EXPECT_EQ(fresh->child(2)->text(1), "Ab");
}

TEST_F(RowOrderTest, EveryComparisonIsAStrictWeakOrdering)
{
    const std::vector<Row> rows = {{0, "ab"}, {0, "Ab"}, {0, "aZ"}, {0, "AZ"}, {0, "Ann"}, {0, "anna"}, {1, "b"},
                                   {5, "a"},  {5, "B"},  {4, "z"},  {3, "m"},  {2, "m"},   {7, "m"},  {0, "9"},
                                   {0, "_"},  {0, ""}};
    std::vector<CustomItem*> items;
    for (const Row& r : rows)
        items.push_back(row(r));
    const auto less = [](CustomItem* a, CustomItem* b) { return *a < *b; };
    const auto same = [&](CustomItem* a, CustomItem* b) { return !less(a, b) && !less(b, a); };
    for (CustomItem* a : items) {
        EXPECT_FALSE(less(a, a));
        for (CustomItem* b : items) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (CustomItem* c : items) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << a->text(1).toStdString() << b->text(1).toStdString()
                                            << c->text(1).toStdString();
                }
                if (same(a, b) && same(b, c)) {
                    EXPECT_TRUE(same(a, c)) << a->text(1).toStdString() << "~" << b->text(1).toStdString() << "~"
                                            << c->text(1).toStdString();
                }
            }
        }
    }
}

TEST_F(RowOrderTest, UnsortableItemsKeepTheirPlace)
{
    CustomItem other(&view, false);
    EXPECT_FALSE(*category < other);
    EXPECT_FALSE(other < *category);
    EXPECT_FALSE(*row({0, "a"}) < *category) << "a category is equivalent to a row";
}

class MemberRow : public FriendTreeChild
{
public:
    explicit MemberRow(RowOrder::RoomMember flags) : m_flags(flags) {}
    std::optional<RowOrder::RoomMember> roomMember() const override { return m_flags; }

private:
    RowOrder::RoomMember m_flags;
};

TEST_F(RowOrderTest, ChatRoomMembersRankByTheirFlagsFirst)
{
    struct Member
    {
        RowOrder::RoomMember flags;
        int state;
        QString name;
    };
    // From the top: own row, in voice with speak right and device, speak right only, voice
    // only, then the others by presence and name.
    const std::vector<Member> expected = {
        {{true, false, false, false}, 5, "zz me"},
        {{false, true, true, true}, 5, "zz"},
        {{false, true, true, false}, 5, "yy"},
        {{false, true, false, true}, 5, "aa"},
        {{false, false, false, false}, 4, "zz"},
        {{false, false, false, false}, 0, "aa"},
    };
    std::vector<std::unique_ptr<MemberRow>> widgets;
    std::vector<CustomItem*> items;
    for (const Member& m : expected) {
        widgets.push_back(std::make_unique<MemberRow>(m.flags));
        CustomItem* item = row({m.state, m.name});
        item->setRowWidget(widgets.back().get());
        items.push_back(item);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            EXPECT_TRUE(*items[j] < *items[i]) << i << " above " << j;
            EXPECT_FALSE(*items[i] < *items[j]) << i << " above " << j;
        }
    }
}

} // namespace
