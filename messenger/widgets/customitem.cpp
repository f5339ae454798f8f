#include "customitem.h"

#include "friendtreechild.h"
#include "roworder.h"

namespace {

void setUp(QTreeWidgetItem* item)
{
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    item->setFlags(item->flags() | Qt::ItemIsSelectable);
}

} // namespace

CustomItem::CustomItem(QTreeWidget* view, bool sortable) : QTreeWidgetItem(view), m_sortable(sortable)
{
    setUp(this);
}

CustomItem::CustomItem(QTreeWidgetItem* parent, const QStringList& texts, int type, bool sortable)
    : QTreeWidgetItem(parent, texts, type), m_sortable(sortable)
{
    setUp(this);
}

bool CustomItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* b = dynamic_cast<const CustomItem*>(&other);
    // Unsortable items (categories) are equivalent to everything of their level.
    if (!m_sortable || (b && !b->m_sortable))
        return false;
    if (b && m_rowWidget && b->m_rowWidget) {
        const auto mine = m_rowWidget->roomMember();
        const auto theirs = b->m_rowWidget->roomMember();
        if (mine && theirs) {
            const int decided = RowOrder::compareRoomMembers(*mine, *theirs);
            if (decided != 0)
                return decided < 0;
        }
    }
    const int stateA = m_sortState;
    const int stateB = b ? b->m_sortState : other.text(2).toInt(nullptr, 10);
    if (RowOrder::presenceRank(stateA) != RowOrder::presenceRank(stateB))
        return RowOrder::isPresenceLess(stateA, stateB);
    return b ? RowOrder::isNameAfter(m_sortName, b->m_sortName) : RowOrder::isNameAfter(m_sortName, other.text(1));
}

void CustomItem::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 1)
            m_sortName = value.toString();
        else if (column == 2)
            m_sortState = value.toString().toInt(nullptr, 10);
    }
    QTreeWidgetItem::setData(column, role, value);
}
