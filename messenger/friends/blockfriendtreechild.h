#pragma once

#include "messenger/widgets/friendtreechild.h"

class QPushButton;

namespace HV {
namespace MessengerUI {

// A blocked member's row with a tick box; a press anywhere on the row ticks it too.
class BlockFriendTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    explicit BlockFriendTreeChild(QWidget* parent = nullptr);
    void setCheckStyle(bool checked);
    bool isChecked() const { return m_selected; }

signals:
    void signal_SelectedItem(BlockFriendTreeChild* row, bool selected);

public slots:
    void OnSelected(bool isSelected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_check;
    bool m_selected = false;
};

} // namespace MessengerUI
} // namespace HV
