#pragma once

#include "messenger/widgets/friendtree.h"

#include <map>
#include <set>
#include <string>

namespace HV {
namespace MessengerUI {

class FriendListModel;

// The friend list of the home panel: draws the categories and rows the model holds and turns
// the header menus and drops into the model's operations.
class MyFriendTree : public FriendTree
{
    Q_OBJECT

public:
    MyFriendTree(FriendListModel* model, QWidget* parent = nullptr);
    FriendListModel* model() const { return m_model; }
    void sync();

public slots:
    void slot_UpCategory(QString currentHeader, int index);
    void slot_DownCategory(QString currentHeader, int index);
    void slot_RenameCategory(QString currentHeader, QString& newText, int index);
    void slot_RemoveCategory(QString currentHeader, int index);
    void slot_NewCategory();
    void slot_DropEvent(QString destHeader);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptDrag(QDropEvent* event);
    void addHeader(const QString& name);
    QStringList m_shownOrder;
    std::map<QString, std::set<std::string>> m_shownRows;
    FriendListModel* m_model;
};

} // namespace MessengerUI
} // namespace HV
