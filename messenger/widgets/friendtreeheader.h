#pragma once

#include "friendtreewidget.h"

class QTreeWidgetItem;

// The header row of a friend-tree category: its name, the number of friends in it and a line.
class FriendTreeHeader : public FriendTreeWidget
{
    Q_OBJECT

public:
    explicit FriendTreeHeader(QWidget* parent = nullptr);

    // n counts the category's entries, the placeholder among them: the header shows n - 1.
    virtual void setItemCount(int n);
    int itemCount() const { return m_count; }
    void setTreeItem(QTreeWidgetItem* item) { m_item = item; }
    QTreeWidgetItem* treeItem() const { return m_item; }
    void setCategoryName(const QString& name) { m_name = name; }
    QString getCategoryName() const { return m_name; }
    void setPosition(int position) { m_position = position; }
    int position() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position = 0;
    QTreeWidgetItem* m_item = nullptr;
    QString m_name;
    int m_count = 0;
};
