#pragma once

#include <QTreeWidgetItem>

class FriendTreeChild;

// The item behind every row and category of the messenger's trees. Column 1 holds the sort
// name, column 2 the presence state; categories are made unsortable and keep their order.
class CustomItem : public QTreeWidgetItem
{
public:
    CustomItem(QTreeWidget* view, bool sortable);
    CustomItem(QTreeWidgetItem* parent, const QStringList& texts, int type, bool sortable);

    // True when this row belongs below the other in the trees' descending sort.
    bool operator<(const QTreeWidgetItem& other) const override;
    // Keeps the sort key (name, state) beside the texts, so that comparing two rows reads no
    // variant: a sort of thousands of rows compares them tens of thousands of times.
    void setData(int column, int role, const QVariant& value) override;

    void setRowWidget(FriendTreeChild* widget) { m_rowWidget = widget; }
    FriendTreeChild* rowWidget() const { return m_rowWidget; }
    bool isSortable() const { return m_sortable; }

private:
    bool m_sortable;
    FriendTreeChild* m_rowWidget = nullptr;
    QString m_sortName;  // column 1
    int m_sortState = 0;  // column 2 as a number

};
