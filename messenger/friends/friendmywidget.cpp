#include "friendmywidget.h"

#include "friendlistmodel.h"
#include "friendsearchtree.h"
#include "friendsearchwidget.h"
#include "messenger/core/friendlinks.h"
#include "myfriendtree.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qsearchlineedit.h"

#include <QPainter>

namespace HV {
namespace MessengerUI {

namespace {
constexpr int kBandHeight = 43;
constexpr int kSearchWidth = 200;
constexpr int kSearchHeight = 28;
} // namespace

FriendMyWidget::FriendMyWidget(QWidget* parent, FriendListModel* model)
    : QWidget(parent), m_model(model),
      m_searchEdit(new QSearchLineEdit(this,
                                       CSS::make4StepImageStyle("btn_search_del_nor.png", "btn_search_del_nor.png",
                                                                "btn_search_del_hover.png", "btn_search_del_nor.png"),
                                       14, 12)),
      m_friendList(new MyFriendTree(model, this))
{
    m_searchEdit->setHintText(tr("Search"));
    m_searchEdit->setStyleSheet(CSS::Instance()->getLineEditStyle("search"));
    m_searchEdit->setIconPixmap(QPixmap(getIconImagePath() + "ic_search.png"));
    m_searchEdit->hide();
    m_friendList->hide();
    connect(m_searchEdit, &QSearchLineEdit::returnPressed, this, &FriendMyWidget::slot_OnReturnPressed);
    connect(m_searchEdit, &QSearchLineEdit::OnClickClear, this, &FriendMyWidget::slot_OnClickClear);
    connect(m_searchEdit, &QSearchLineEdit::OnFocusOut, this, &FriendMyWidget::slot_OnFocusOut);
    connect(m_model, &FriendListModel::changed, this, &FriendMyWidget::updateEmptyState);
    connect(m_model, &FriendListModel::rowsChanged, this, &FriendMyWidget::updateEmptyState);
    auto* results = new FriendSearchWidget(this);
    connect(results, &FriendSearchWidget::signal_hide, m_searchEdit, &QSearchLineEdit::clearSearch);
    connect(results->resultTree(), &FriendSearchTree::signal_openTimeline, this,
            [](qint64 member) { FriendLinks::open(FriendLinks::timeline(member)); });
    connect(this, &FriendMyWidget::signal_Search, results, [results](const QString& text) {
        // The friend map as the messaging layer holds it now, read in place during the search.
        if (HVMsgLibInterface* bridge = getMessengerContext()->bridge)
            results->search(bridge->GetFriendData(), text);
    });
    setSearchPage(results);
    updateEmptyState();
}

bool FriendMyWidget::toggleOfflineFriends() { return m_model->toggleOfflineFriends(); }

void FriendMyWidget::setSearchPage(QWidget* page)
{
    m_searchPage = page;
    if (!page)
        return;
    page->setParent(this);
    page->setGeometry(m_friendList->geometry());
    page->hide();
}

void FriendMyWidget::setSearchPageVisible(bool visible)
{
    if (!m_searchPage)
        return;
    m_searchPage->setVisible(visible);
    if (visible)
        m_searchPage->raise();
}

void FriendMyWidget::setListShown(bool shown)
{
    if (m_listShown == shown)
        return;
    m_listShown = shown;
    m_friendList->setVisible(shown);
    m_searchEdit->setVisible(shown);
    update();
}

void FriendMyWidget::updateEmptyState()
{
    const bool any = m_model->friendCount() > 0;
    setListShown(any);
    if (!any)
        setSearchPageVisible(false);
}

void FriendMyWidget::slot_OnReturnPressed()
{
    const QString text = m_searchEdit->text();
    if (text.isEmpty()) {
        if (m_resultsShown) {
            m_resultsShown = false;
            setSearchPageVisible(false);
        }
        return;
    }
    if (text.size() == 1)
        return;  // one letter finds too much to be of use
    m_resultsShown = true;
    setSearchPageVisible(true);
    sendUsageAction(UsageAction::MessengerFriendsSearch);
    emit signal_Search(text);
}

void FriendMyWidget::slot_OnClickClear() { setSearchPageVisible(false); }

void FriendMyWidget::slot_OnFocusOut()
{
    if (m_searchEdit->text().isEmpty())
        setSearchPageVisible(false);
}

void FriendMyWidget::resizeEvent(QResizeEvent* event)
{
    m_searchEdit->setGeometry(width() / 2 - kSearchWidth / 2, kBandHeight / 2 - kSearchHeight / 2, kSearchWidth,
                              kSearchHeight);
    const QRect list(QPoint(0, kBandHeight), QPoint(width() - 1, height() - 1));
    m_friendList->setGeometry(list);
    if (m_searchPage)
        m_searchPage->setGeometry(list);
    QWidget::resizeEvent(event);
}

void FriendMyWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_listShown) {
        painter.fillRect(QRect(QPoint(0, 0), QPoint(239, kBandHeight - 1)), QColor("#ECF0F5"));
        painter.setPen(QColor("#E7EBF0"));
        painter.drawLine(0, 0, 0, kBandHeight - 1);
        painter.drawLine(0, kBandHeight - 1, width(), kBandHeight - 1);
        QWidget::paintEvent(event);
        return;
    }
    painter.fillRect(rect(), QColor("#F4F7FB"));
    painter.setPen(QColor("#E0E4EA"));
    painter.drawLine(0, 0, 0, rect().bottom());
    const QPixmap empty(getIconImagePath() + "no_friend.png");
    if (!empty.isNull())
        painter.drawPixmap(width() / 2 - empty.width() / 2, 64, empty);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor("#444444"));
    const QString title = tr("No friends yet.");
    QRect box = painter.fontMetrics().boundingRect(rect(), Qt::TextWrapAnywhere, title);
    box.moveTo(width() / 2 - box.width() / 2, 122);
    painter.drawText(box, Qt::TextWrapAnywhere, title);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor("#999999"));
    const QString hint = tr("Please check the recommended friends.");
    QRect hintBox = painter.fontMetrics().boundingRect(rect().adjusted(40, 0, -40, 0), Qt::TextWordWrap, hint);
    hintBox.moveTo(width() / 2 - hintBox.width() / 2, 149);
    painter.drawText(hintBox, Qt::TextWordWrap | Qt::AlignCenter, hint);
    QWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
