#include "membertabdlg.h"

#include "addfriendrequest.h"
#include "rowdrawing.h"
#include "membersearch.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qresizepushbutton.h"
#include "messenger/widgets/qsearchlineedit.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

using HV::MessengerUI::MemberSearch;

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
} // namespace

void MemberTabTreeChild::onRequestClicked() { emit signal_Request(getUserId()); }

void MemberTabTreeChild::drawNickname(QPainter& painter)
{
    drawHighlightedNickname(painter, nickname(), m_searchWord, QPoint(kTextX, 18), width() - 90);
}

MemberTabTree::MemberTabTree(QWidget* parent) : FriendTree(parent)
{
    setUpPeopleList(*this, "block_friend", "friend_add", false);  // this list keeps its bar
    setRowColors(1, "#DEE6EF", "#C9D7E7");
    setRoundProfile(false);
    setProfileCacheOptions(true, false);
    addCategory(nullptr, kCategory, -1, QSize(0, 1), false);
}

void MemberTabTree::setResults(MemberSearch& search)
{
    // Rows are updated in place: a row's fetched picture and the list's scroll position stay.
    std::set<std::string> wanted;
    for (const MemberSearch::Result& r : search.results())
        wanted.insert(r.id);
    for (const std::string& id : m_shown)
        if (!wanted.count(id))
            removeChild(kCategory, QString::fromStdString(id));
    m_shown = wanted;
    const int rowWidth = parentWidget() ? parentWidget()->width() : width();
    for (const MemberSearch::Result& r : search.results()) {
        const QString id = QString::fromStdString(r.id);
        MemberTabTreeChild* made = hasChild(kCategory, id) ? nullptr : new MemberTabTreeChild(this);
        addFriendItem(made, kCategory, id, r.nickName, QString(), QString(), QString::fromStdString(r.profileImageUrl), 5,
                      rowWidth, 48, false);
        if (made)
            connect(made, &MemberTabTreeChild::signal_Request, this, &MemberTabTree::signal_Request);
        if (MemberTabTreeChild* child = row(r.id)) {
            child->setSearchWord(search.lastSearch());
            child->setRequestButtonVisible(!r.requested);
        }
    }
}

void MemberTabTree::setRequestButtonVisible(const std::string& id, bool visible)
{
    FriendRequestRow::setRequestButtonsVisible(*this, id, visible);
}

MemberTabTreeChild* MemberTabTree::row(const std::string& id) const
{
    for (FriendTreeChild* child : findChildren(id))
        if (auto* found = qobject_cast<MemberTabTreeChild*>(child))
            return found;
    return nullptr;
}

QPushButton* MemberTabTree::requestButton(const std::string& id) const
{
    MemberTabTreeChild* found = row(id);
    return found ? found->requestButton() : nullptr;
}

} // namespace MessengerUI
} // namespace HV

MemberTabDlg::MemberTabDlg(QWidget* parent, HV::MessengerUI::HVMsgLibInterface* bridge)
    : QDialog(parent), m_search(new MemberSearch(bridge ? bridge : getMessengerContext()->bridge, this)),
      m_list(new HV::MessengerUI::MemberTabTree(this)), m_box(new QSearchLineEdit(this)),
      m_more(new QPushButton(tr("show more result"), this))
{
    using HV::MessengerUI::CSS;
    m_box->createClearButton(CSS::make4StepImageStyle("btn_search_del_nor.png", "btn_search_del_nor.png",
                                                      "btn_search_del_hover.png", "btn_search_del_nor.png"),
                             QSize(14, 12));
    m_box->setHintText(tr("Search"));
    m_box->setStyleSheet(CSS::Instance()->getLineEditStyle("search"));
    m_box->setIconPixmap(QPixmap(getIconImagePath() + "ic_search.png"));
    QFont font = m_box->font();
    font.setPixelSize(12);
    m_box->setFont(font);
    m_box->setHintText(tr("Two or more letters enter a nickname."));
    m_more->setCursor(Qt::PointingHandCursor);
    m_more->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_result"));
    m_more->hide();
    m_list->hide();
    connect(m_box, &QLineEdit::returnPressed, this, &MemberTabDlg::slot_OnReturnPressed);
    connect(m_box, &QLineEdit::textChanged, this, &MemberTabDlg::slot_changed_text);
    connect(m_box, &QSearchLineEdit::OnClickClear, this, &MemberTabDlg::slot_SearchClickClear);
    connect(m_more, &QPushButton::clicked, this, &MemberTabDlg::onClickMore);
    connect(m_search, &MemberSearch::changed, this, &MemberTabDlg::refresh);
    connect(m_list, &HV::MessengerUI::MemberTabTree::signal_Request, this, &MemberTabDlg::request);
    if (HV::MessengerUI::HVMsgLibInterface* b = bridge ? bridge : getMessengerContext()->bridge) {
        connect(b, &HV::MessengerUI::HVMsgLibInterface::signal_OnFriendAddRequestResult, this,
                &MemberTabDlg::slot_OnFriendAddRequestResult);
        connect(b, &HV::MessengerUI::HVMsgLibInterface::signal_OnUserInfo, this, &MemberTabDlg::slot_OnUserInfo);
    }
}

void MemberTabDlg::slot_OnReturnPressed() { m_search->search(m_box->text()); }
void MemberTabDlg::onClickMore() { m_search->more(); }
void MemberTabDlg::slot_SearchClickClear() {}

void MemberTabDlg::slot_changed_text(const QString& text)
{
    if (text.isEmpty())
        m_search->reset();
}

void MemberTabDlg::request(const std::string& id)
{
    if (HV::MessengerUI::askAddFriend(this))
        m_search->requestFriend(id);
}

void MemberTabDlg::slot_OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result)
{
    if (isHidden() || success)
        return;
    qWarning() << "friend add request fail : error code(" << QString::fromStdString(result) << ")";
    if (HV::MessengerUI::explainAddFriendFailure(this, result))
        m_search->offerAgain(id);
}

void MemberTabDlg::slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl)
{
    m_list->updateUserProfile(id, nickName, profileImageUrl);
}

void MemberTabDlg::refresh()
{
    const MemberSearch::View view = m_search->view();
    m_list->setVisible(view == MemberSearch::More || view == MemberSearch::Results);
    m_list->setResults(*m_search);
    m_more->setVisible(view == MemberSearch::More);
    update();
}

void MemberTabDlg::showEvent(QShowEvent* event)
{
    m_box->setHintText(tr("Search"));
    m_search->reset();
    m_more->hide();
    QDialog::showEvent(event);
}

void MemberTabDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void MemberTabDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 3)), QColor("#FFFFFF"));
    const MemberSearch::View view = m_search->view();
    QFont font = m_box->font();
    if (view == MemberSearch::Hint || view == MemberSearch::Nothing) {
        const bool hint = view == MemberSearch::Hint;
        const QPixmap picture(getIconImagePath() + (hint ? "search.png" : "no_search.png"));
        const int top = m_box->height() - 1 + 55;
        painter.drawPixmap((width() - picture.width()) / 2, top, picture);
        const int bottom = top + picture.height();
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(QColor("#444444"));
        const QRect large(QPoint(45, bottom + 10), QPoint(264, bottom + 49));
        painter.drawText(large, Qt::AlignCenter | Qt::TextWordWrap,
                         hint ? tr("Search for friends and add your friends to nickname.")
                              : tr("Corresponding to your search Nickname no QUARN Member."));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QColor("#999999"));
        painter.drawText(QRect(QPoint(25, large.bottom() + 5), QPoint(288, large.bottom() + 24)),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         hint ? tr("Only members QUARN are searched..") : tr("Please re-enter Nickname."));
    } else {
        const QRect band(0, m_box->geometry().bottom() + 11, width(), 31);
        painter.setPen(QColor("#F1F1F1"));
        painter.drawLine(0, band.top(), width(), band.top());
        painter.fillRect(QRect(QPoint(0, band.top() + 1), QPoint(band.right(), band.bottom() - 1)), QColor("#F9FAFB"));
        font.setPixelSize(12);
        font.setWeight(75);
        painter.setFont(font);
        painter.setPen(QColor("#666666"));
        painter.drawText(band.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, tr("SEARCH RESULTS"));
        font.setPixelSize(11);
        font.setWeight(50);
        painter.setFont(font);
        painter.setPen(QColor("#f0562d"));
        painter.drawText(band.adjusted(0, 0, -50, 0), Qt::AlignVCenter | Qt::AlignRight,
                         QString::number(m_search->results().size()));
        painter.setPen(QColor("#F1F1F1"));
        painter.drawLine(0, band.bottom(), width(), band.bottom());
        const int below = m_list->geometry().bottom() + 1;
        painter.drawLine(0, below, width(), below);
    }
    QDialog::paintEvent(event);
}

void MemberTabDlg::resizeEvent(QResizeEvent* event)
{
    m_box->setGeometry(20, 12, 268, 30);
    const int bandBottom = m_box->geometry().bottom() + 11 + 31;
    m_list->setGeometry(0, bandBottom + 1, width(), 220);
    const int t = m_more->fontMetrics().boundingRect(rect(), Qt::TextWordWrap, m_more->text()).width();
    m_more->setFixedSize(std::max(80, t + 36), 32);
    m_more->move(width() / 2 - m_more->width() / 2, m_list->geometry().bottom() + 14);
    QDialog::resizeEvent(event);
}
