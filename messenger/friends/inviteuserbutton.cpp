#include "inviteuserbutton.h"

#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"

#include <QPainter>

namespace HV {
namespace MessengerUI {

InviteUserButton::InviteUserButton(QWidget* parent, int index)
    : QPushButton(parent), m_index(index), m_closeMark(getBtnImagePath() + "btn_invitefriend_close.png")
{
    setStyleSheet(CSS::Instance()->getPushButtonStyle("create_chat_select_user"));
    setFixedHeight(19);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { emit signal_clicked(m_memberId); });
}

void InviteUserButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_closeMark.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(width() - m_closeMark.width() - 8, height() / 2 - m_closeMark.height() / 2, m_closeMark);
}

} // namespace MessengerUI
} // namespace HV
