#include "qchatmsgshowscroll.h"

#include "chatfont.h"
#include "emoticonmanager.h"
#include "qchatmsgshowscrollbg.h"
#include "qcontent_myimg.h"
#include "qcontent_mymsg.h"
#include "qcontent_otherimg.h"
#include "qcontent_othermsg.h"
#include "qcontent_systemmsg.h"

#include "messenger/widgets/css.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

bool isOwn(int type) { return type == 0 || type == 3 || type == 8; }
bool isReceived(int type) { return type == 1 || type == 4 || type == 6 || type == 9 || type == 10 || type == 11; }
bool isSystem(int type) { return type == 2 || type == 5; }
bool isTextBubble(int type) { return type == 0 || type == 1; }

// The text as a reader types it: catalogue tokens become their trigger texts.
QString withTriggerTexts(QString text)
{
    EmoticonManager* catalogue = EmoticonManager::Instance();
    const QStringList pieces = catalogue->splitByFullText(text);
    if (catalogue->tokenCount() <= 0)
        return text;
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces.at(i).startsWith(QLatin1Char('<')))
            continue;
        const EmoticonItem item = catalogue->findByFullText(pieces.at(i));
        if (!item.triggerText().isEmpty())
            text.replace(pieces.at(i), item.triggerText(), Qt::CaseSensitive);
    }
    return text;
}

} // namespace

QChatMsgShowScroll::QChatMsgShowScroll(QWidget* parent, int) : QScrollArea(parent), m_background(nullptr)
{
    setFont(chatFont());
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setStyleSheet(HV::MessengerUI::CSS::Instance()->getScrollAreaStyle("chat"));
    setFocusPolicy(Qt::StrongFocus);
    // A list read at its end stays at its end, whatever grows it (new lines, pictures that came,
    // a smaller window); one the member scrolled up in stays where it is.
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_followEnd = value >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_followEnd)
            bar->setValue(maximum);
    });
    m_background = new QChatMsgShowScrollBg(this);
    connect(m_background, &QChatMsgShowScrollBg::signal_focusOut, this, [this] {
        for (QContent* content : m_contents) {
            if (content->isSelected())
                content->setSelected(false);
        }
    });
    setWidget(m_background);
    relayout(false);
}

QChatMsgShowScroll::~QChatMsgShowScroll()
{
    // The background and its messages go first: its focus leaving must find no half-gone list.
    disconnect(m_background, nullptr, this, nullptr);
    m_contents.clear();
    delete takeWidget();
}

int QChatMsgShowScroll::contentWidthFor(int type) const
{
    const int viewWidth = width();
    if (isOwn(type) || isReceived(type))
        return viewWidth - 77;
    if (isSystem(type))
        return viewWidth - 30;
    return viewWidth - 15;
}

QContent* QChatMsgShowScroll::addContent(std::unique_ptr<ChatContentInfo> info)
{
    QContent* content = makeContent(std::move(info));
    if (!content)
        return nullptr;
    // The newest message shows when the member was reading the end, and always after the
    // member's own.
    relayout(false);
    if (isOwn(content->contentType()))
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    return content;
}

void QChatMsgShowScroll::addContents(std::vector<std::unique_ptr<ChatContentInfo>> infos)
{
    const std::size_t first = infos.size() > kMaxContents ? infos.size() - kMaxContents : 0;
    bool own = false;
    bool added = false;
    for (std::size_t i = first; i < infos.size(); ++i) {
        if (QContent* content = makeContent(std::move(infos[i]))) {
            added = true;
            own = own || isOwn(content->contentType());
        }
    }
    if (!added)
        return;
    relayout(false);
    if (own)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QContent* QChatMsgShowScroll::makeContent(std::unique_ptr<ChatContentInfo> info)
{
    if (!info || info->type < ChatContentInfo::MyMsg || info->type > ChatContentInfo::OtherImg)
        return nullptr;
    const int type = info->type;
    const int w = contentWidthFor(type);
    // The oldest goes before the newest is made, so that the new widget takes the memory the old
    // one gave back: a flood then holds what the cap's worth holds.
    dropOldest(kMaxContents - 1);
    QContent* content = nullptr;
    switch (type) {
    case ChatContentInfo::MyMsg: content = new QContent_MyMsg(m_background); break;
    case ChatContentInfo::OtherMsg: content = new QContent_OtherMsg(m_background); break;
    case ChatContentInfo::SystemMsg: content = new QContent_SystemMsg(m_background); break;
    case ChatContentInfo::MyImg: content = new QContent_MyImg(m_background); break;
    case ChatContentInfo::OtherImg: content = new QContent_OtherImg(m_background); break;
    default: return nullptr;
    }
    content->setContent(std::move(info));
    if (auto* mine = qobject_cast<QContent_MyImg*>(content)) {
        mine->startUpload();
        // A cancelled or failed upload hides the message; the list closes the gap.
        connect(mine, &QContent_MyImg::signal_uploadFinished, this, [this] { relayout(false); });
        connect(mine, &QContent_MyImg::signal_uploadFailed, this, &QChatMsgShowScroll::signal_pictureNotSent);
    } else if (type == ChatContentInfo::OtherImg) {
        connect(content, &QContent::signal_download_complete, this, &QChatMsgShowScroll::slot_download_complete);
    }
    content->layoutContent(QRect(0, 0, w, 0));
    m_contents.push_back(content);
    // A message that refused itself while taking its record stays hidden.
    if (!(content->testAttribute(Qt::WA_WState_ExplicitShowHide) && content->isHidden()))
        content->show();
    return content;
}

void QChatMsgShowScroll::dropOldest(std::size_t kept)
{
    while (m_contents.size() > kept) {
        QContent* oldest = m_contents.front();
        m_contents.pop_front();
        oldest->hide();
        // Destroyed at once: a flood handled in one turn of the event loop would otherwise hold
        // a widget for every message of the turn until its end, and the allocator keeps the
        // pages they were scattered over. No signal of a text or system message leads back
        // here, so none of its code is running; a picture message's failed upload adds a line,
        // so it goes once its own signal is over.
        if (isTextBubble(oldest->contentType()) || isSystem(oldest->contentType()))
            delete oldest;
        else
            oldest->deleteLater();
    }
}

void QChatMsgShowScroll::relayout(bool measure)
{
    const int viewWidth = width();
    const int viewHeight = height();
    int total = 0;
    for (QContent* content : m_contents) {
        if (content->testAttribute(Qt::WA_WState_Hidden))
            continue;
        const int type = content->contentType();
        const int h = measure ? content->layoutContent(QRect(0, 0, contentWidthFor(type), 0)).height() : content->height();
        total += h + kGap;
    }
    const int offset = total <= viewHeight ? viewHeight - total : 0;
    int sum = 0;
    for (QContent* content : m_contents) {
        if (content->testAttribute(Qt::WA_WState_Hidden))
            continue;
        const int type = content->contentType();
        const int top = offset + sum;
        if (isOwn(type)) {
            content->move(viewWidth - content->width() - kSideMargin, top);
        } else if (isReceived(type)) {
            content->move(kSideMargin, top);
        } else if (isSystem(type)) {
            content->setFixedWidth(viewWidth - 2 * kSideMargin);
            content->move(kSideMargin, top);
        } else {
            content->setFixedWidth(viewWidth - kSideMargin);
            content->move(0, top);
        }
        sum += content->height() + kGap;
    }
    if (sum > viewHeight)
        m_background->setGeometry(0, viewHeight - sum, viewWidth, sum);
    else
        m_background->setGeometry(0, 0, viewWidth, viewHeight);
}

void QChatMsgShowScroll::renameMember(const QString& jid, const QString& name)
{
    bool any = false;
    for (QContent* content : m_contents)
        any = content->renameMember(jid, name) || any;
    if (any)
        relayout(true);
}

void QChatMsgShowScroll::slot_download_complete() { relayout(true); }

void QChatMsgShowScroll::resizeEvent(QResizeEvent* event)
{
    relayout(true);
    QScrollArea::resizeEvent(event);
}

void QChatMsgShowScroll::selectUnder(int y)
{
    for (QContent* content : m_contents) {
        if (!isTextBubble(content->contentType()))
            continue;
        const int top = content->y();
        const int bottom = content->y() + content->height() - 1;
        int change = 0;
        if (top < y && y < bottom && !content->isSelected()) {
            content->setSelected(true);
            change = 1;
        } else if (y < top && content->isSelected() && m_background->isDownward()) {
            content->setSelected(false);
            change = -1;
        } else if (y > bottom && content->isSelected() && !m_background->isDownward()) {
            content->setSelected(false);
            change = -1;
        }
        if (change != 0) {
            m_background->selectedCount += change;
            qDebug() << "select content count : " << m_background->selectedCount;
            content->update();
        }
    }
}

void QChatMsgShowScroll::mouseMoveEvent(QMouseEvent* event)
{
    if (m_background->isPressed()) {
        selectUnder(m_background->movePosition().y());
        const int y = event->pos().y();
        if (y > height())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 10);
        else if (y < 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 10);
    }
    QScrollArea::mouseMoveEvent(event);
}

void QChatMsgShowScroll::mousePressEvent(QMouseEvent* event)
{
    for (QContent* content : m_contents) {
        if (content->isSelected())
            content->setSelected(false);
    }
    QScrollArea::mousePressEvent(event);
}

void QChatMsgShowScroll::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        clearSelection();
    QScrollArea::mouseReleaseEvent(event);
}

void QChatMsgShowScroll::clearSelection()
{
    for (QContent* content : m_contents) {
        content->setSelected(false);
        content->update();
    }
    m_background->selectedCount = 0;
}

QString QChatMsgShowScroll::selectedText() const
{
    QString text;
    for (const QContent* content : m_contents) {
        if (!content->isSelected() || !content->content())
            continue;
        const ChatContentInfo* info = content->content();
        text += QLatin1Char('[') + info->nickName + QStringLiteral("] ") + QLatin1Char('[') + info->timeText
                + QStringLiteral("] ") + withTriggerTexts(info->text) + QLatin1Char('\n');
    }
    return text;
}

void QChatMsgShowScroll::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        clearSelection();
    } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_C) {
        const QString text = selectedText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        clearSelection();
    }
    QScrollArea::keyPressEvent(event);
}
