#pragma once

#include "messenger/widgets/friendtreeheader.h"

class QRenameEdit;

namespace HV {
namespace MessengerUI {

// A category header of the friend list: its right-button menu asks the list to move, rename,
// remove or make a category; renaming happens in place in a line edit. Every header lives in
// LiveInstances<MyFriendTreeHeader> from its construction to its destruction.
class MyFriendTreeHeader : public FriendTreeHeader
{
    Q_OBJECT

public:
    MyFriendTreeHeader();
    ~MyFriendTreeHeader() override;
    void beginRename();
    void setItemCount(int n) override;
    QStringList menuItems() const;

signals:
    void signal_UpCategory(QString textCurrent, int index);
    void signal_DownCategory(QString textCurrent, int index);
    void signal_RenameCategory(QString textCurrent, QString& newText, int index);
    void signal_RemoveCategory(QString textCurrent, int index);
    void signal_NewCategory();

public slots:
    void slot_RenameEdit_focusOut(QString& newCategory);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose(const QString& item);
    QRenameEdit* m_renameEdit;
};

} // namespace MessengerUI
} // namespace HV
