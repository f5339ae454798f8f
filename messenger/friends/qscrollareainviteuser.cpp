#include "qscrollareainviteuser.h"

#include "inviteuserbutton.h"

#include "messenger/widgets/css.h"

#include <QDialog>
#include <QScrollBar>

namespace HV {
namespace MessengerUI {

QScrollAreaInviteUser::QScrollAreaInviteUser(QWidget* parent) : QScrollArea(parent), m_contents(new QDialog(this))
{
    const QString style = CSS::Instance()->getScrollAreaStyle("friend");
    setStyleSheet(style);
    verticalScrollBar()->setStyleSheet(style);
    verticalScrollBar()->setPageStep(10);
    verticalScrollBar()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_contents->setWindowFlags(Qt::Widget);
    m_contents->setStyleSheet("background-color: white; border:0px;");
    m_contents->show();
    setWidget(m_contents);
    layOut();
}

QScrollAreaInviteUser::~QScrollAreaInviteUser() = default;  // the chips go with the contents widget

bool QScrollAreaInviteUser::isNewUser(const std::string& memberId) const
{
    for (const auto& [index, chip] : m_chips)
        if (chip->getMemberId() == memberId)
            return false;
    return true;
}

InviteUserButton* QScrollAreaInviteUser::addUser(const std::wstring& nickName, const std::string& memberId)
{
    if (!isNewUser(memberId))
        return nullptr;
    auto* chip = new InviteUserButton(m_contents, m_nextIndex);
    chip->setText(QString::fromStdWString(nickName));
    chip->setMemberId(memberId);
    chip->show();
    m_chips.emplace(m_nextIndex++, chip);
    layOut();
    return chip;
}

void QScrollAreaInviteUser::removeUser(const std::string& memberId)
{
    for (auto it = m_chips.begin(); it != m_chips.end(); ++it) {
        if (it->second->getMemberId() != memberId)
            continue;
        // Possibly inside the chip's own click: it goes once that returns.
        it->second->hide();
        it->second->deleteLater();
        m_chips.erase(it);
        layOut();
        return;
    }
}

std::list<std::string> QScrollAreaInviteUser::memberIds() const
{
    std::list<std::string> ids;
    for (const auto& [index, chip] : m_chips)
        ids.push_back(chip->getMemberId());
    return ids;
}

void QScrollAreaInviteUser::slot_DelAll()
{
    for (const auto& [index, chip] : m_chips)
        delete chip;
    m_chips.clear();
    layOut();
}

void QScrollAreaInviteUser::slot_DelUser(int nIndex)
{
    const auto found = m_chips.find(nIndex);
    if (found != m_chips.end()) {
        delete found->second;
        m_chips.erase(found);
    }
    layOut();
}

void QScrollAreaInviteUser::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layOut();
}

void QScrollAreaInviteUser::layOut()
{
    const int rightLimit = width() - 41;
    int x = 21;
    int y = 8;
    for (const auto& [index, chip] : m_chips) {
        const int w = std::max(40, chip->sizeHint().width());
        if (x + w > rightLimit) {
            y += 27;
            x = 21;
        }
        chip->setGeometry(x, y, w, 21);
        x += w + 8;
    }
    m_contents->setGeometry(0, 0, width(), y + 27);
}

} // namespace MessengerUI
} // namespace HV
