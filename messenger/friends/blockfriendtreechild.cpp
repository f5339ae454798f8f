#include "blockfriendtreechild.h"

#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"

#include <QPushButton>

namespace HV {
namespace MessengerUI {

BlockFriendTreeChild::BlockFriendTreeChild(QWidget* parent) : FriendTreeChild(parent), m_check(new QPushButton(this))
{
    setSingleLine(true);
    m_check->setCheckable(true);
    m_check->setMinimumSize(21, 21);
    m_check->setCursor(Qt::PointingHandCursor);
    setCheckStyle(false);
    connect(m_check, &QPushButton::toggled, this, &BlockFriendTreeChild::OnSelected);
}

void BlockFriendTreeChild::setCheckStyle(bool checked)
{
    m_check->setStyleSheet(checked ? CSS::make4StepImageStyle("btn_checkbox_forcus.png", "btn_checkbox_forcus.png",
                                                              "btn_checkbox_forcus.png", "btn_checkbox_nor.png")
                                   : CSS::make4StepImageStyle("btn_checkbox_nor.png", "btn_checkbox_nor.png",
                                                              "btn_checkbox_hover.png", "btn_checkbox_forcus.png"));
    const QSignalBlocker quiet(m_check);
    m_check->setChecked(checked);
}

void BlockFriendTreeChild::OnSelected(bool isSelected)
{
    m_selected = isSelected;
    setCheckStyle(m_selected);
    if (m_selected)
        setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
    emit signal_SelectedItem(this, m_selected);
}

void BlockFriendTreeChild::mousePressEvent(QMouseEvent*)
{
    m_selected = !m_selected;
    setCheckStyle(m_selected);
    emit signal_SelectedItem(this, m_selected);
}

void BlockFriendTreeChild::mouseReleaseEvent(QMouseEvent*) {}

void BlockFriendTreeChild::resizeEvent(QResizeEvent* event)
{
    FriendTreeChild::resizeEvent(event);
    m_check->setGeometry(width() - 21 - 14, (height() - 21) / 2, 21, 21);
}

} // namespace MessengerUI
} // namespace HV
