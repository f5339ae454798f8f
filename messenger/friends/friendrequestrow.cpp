#include "friendrequestrow.h"

#include "addfriendrequest.h"
#include "rowdrawing.h"

#include "messenger/core/messengercontext.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qresizepushbutton.h"

#include <QLabel>
#include <QPainter>
#include <QTreeWidgetItem>

namespace HV {
namespace MessengerUI {

FriendRequestRow::FriendRequestRow(QWidget* parent)
    : FriendTreeChild(parent), m_request(new QResizePushButton(this)), m_requestLabel(new QLabel(this))
{
    setSingleLine(true);
    const QString b = getBtnImagePath();
    m_request->setImages(b + "button_left_s_bg.png", b + "button_middle_s_bg.png", b + "button_right_s_bg.png");
    QFont font = m_request->font();
    font.setPixelSize(11);
    m_request->setFont(font);
    m_request->setTextFont(font);
    m_request->setText(tr("ADD"));
    m_request->setCursor(Qt::PointingHandCursor);
    const QColor grey(85, 85, 85);
    m_request->setTextColors(grey, grey, grey, grey);
    m_requestLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_requestLabel->hide();
    connect(m_request, &QPushButton::clicked, this, &FriendRequestRow::onRequestClicked);
}

void FriendRequestRow::setRequestButtonVisible(bool visible)
{
    m_requestHidden = !visible;
    m_request->setVisible(visible);
    update();
}

void FriendRequestRow::setRequestButtonsVisible(const FriendTree& tree, const std::string& id, bool visible)
{
    for (FriendTreeChild* child : tree.findChildren(id))
        if (auto* row = qobject_cast<FriendRequestRow*>(child))
            row->setRequestButtonVisible(visible);
}

bool FriendRequestRow::isRequestButtonVisible() const { return !m_requestHidden; }

void FriendRequestRow::onRequestClicked()
{
    if (confirmAddFriend(this, getMessengerContext()->bridge, getUserId()))
        setRequestButtonVisible(false);
}

void FriendRequestRow::resizeEvent(QResizeEvent* event)
{
    const int textWidth = m_request->fontMetrics().boundingRect(m_request->text()).width();
    const int w = textWidth + 28;
    m_request->setGeometry(width() - w - 12, height() / 2 - 23 / 2, w, 23);
    m_requestLabel->setGeometry(m_request->geometry());
    m_requestArea = w + 10;
    update();
    FriendTreeChild::resizeEvent(event);
}

void FriendRequestRow::drawNickname(QPainter& painter)
{
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor("#444444"));
    const QString shown =
        painter.fontMetrics().elidedText(nickname(), Qt::ElideRight, width() - m_requestArea - kTextX - 10);
    const QRect measured = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, shown);
    painter.drawText(QRect(kTextX, height() / 2 - measured.height() / 2, measured.width(), measured.height()),
                     Qt::TextSingleLine, shown);
}

void FriendRequestRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    fillRowGround(painter, *this);
    drawNickname(painter);
    if (m_requestHidden) {
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setWeight(50);
        painter.setFont(font);
        painter.setPen(QColor("#71D3F8"));
        // Centred where the button was, wider than it where the word needs the room.
        const QRect button = m_request->geometry();
        const int textWidth = painter.fontMetrics().boundingRect(tr("REQUEST")).width() + 4;
        QRect area = button;
        if (textWidth > button.width())
            area = QRect(button.right() - textWidth, button.top(), textWidth, button.height());
        painter.drawText(area, Qt::AlignCenter, tr("REQUEST"));
    }
    painter.end();
    QWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
