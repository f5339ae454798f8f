#include "membertabdlg.h"

#include "membersearch.h"

#include "messenger/core/messengercontext.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qsearchlineedit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

using HV::MessengerUI::MemberSearch;

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
constexpr int kRowRight = 290;  // the page is 308 wide, less the scroll bar
} // namespace

MemberTabTree::MemberTabTree(QWidget* parent) : FriendTree(parent)
{
    addCategory(nullptr, kCategory, -1, QSize(0, 0), false);
}

void MemberTabTree::setResults(MemberSearch& search)
{
    clearCategory(kCategory);
    for (const MemberSearch::Result& r : search.results()) {
        const QString id = QString::fromStdString(r.id);
        addFriendItem(nullptr, kCategory, id, r.nickName, QString(), QString(), QString::fromStdString(r.profileImageUrl), 5,
                      viewport()->width(), 48, false);
        for (FriendTreeChild* row : findChildren(r.id)) {
            auto* add = new QPushButton(r.requested ? tr("REQUEST") : tr("ADD"), row);
            add->setObjectName(id);
            add->setEnabled(!r.requested);
            QFont small = add->font();
            small.setPixelSize(12);
            small.setWeight(75);
            add->setFont(small);
            add->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_ok"));
            add->setGeometry(kRowRight - 80, 12, 64, 24);  // the row is laid out later
            add->show();
            const std::string member = r.id;
            connect(add, &QPushButton::clicked, this, [this, member] { emit signal_Request(member); });
        }
    }
}

QPushButton* MemberTabTree::requestButton(const std::string& id) const
{
    for (FriendTreeChild* row : findChildren(id))
        if (auto* button = row->findChild<QPushButton*>(QString::fromStdString(id)))
            return button;
    return nullptr;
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
    connect(m_more, &QPushButton::clicked, this, &MemberTabDlg::onClickMore);
    connect(m_search, &MemberSearch::changed, this, &MemberTabDlg::refresh);
    connect(m_list, &HV::MessengerUI::MemberTabTree::signal_Request, this, &MemberTabDlg::request);
}

void MemberTabDlg::slot_OnReturnPressed() { m_search->search(m_box->text()); }
void MemberTabDlg::onClickMore() { m_search->more(); }

void MemberTabDlg::request(const std::string& id)
{
    if (CommonMsgBox::showMsgBox(this, tr("Add selected member as a friend?"), 1, tr("Add friend confirm")) == 1)
        m_search->requestFriend(id);
}

void MemberTabDlg::refresh()
{
    const MemberSearch::View view = m_search->view();
    m_list->setVisible(view == MemberSearch::More || view == MemberSearch::Results);
    m_list->setResults(*m_search);
    m_more->setVisible(view == MemberSearch::More);
    update();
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
    painter.fillRect(QRect(0, 0, width(), height() - 2), QColor("#FFFFFF"));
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
        painter.drawText(QRect(QPoint(25, large.bottom() + 5), QPoint(288, large.bottom() + 24)), Qt::AlignCenter,
                         hint ? tr("Only members QUARN are searched..") : tr("Please re-enter Nickname."));
    } else {
        const QRect band(0, m_box->geometry().bottom() + 11, width(), 31);
        painter.fillRect(band.adjusted(0, 1, 0, -1), QColor("#F9FAFB"));
        painter.setPen(QColor("#F1F1F1"));
        painter.drawLine(0, band.top(), width(), band.top());
        painter.drawLine(0, band.bottom(), width(), band.bottom());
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
