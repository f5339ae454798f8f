#include "qcontent_mymsg.h"

#include "bubbleview.h"

#include "messenger/widgets/imagepaths.h"

#include <QLabel>

namespace {

BubbleColors myColours() { return {"#DDE8F5", "#C3CBD5", "gray", "#41454A", "#ABB0B6"}; }

} // namespace

QContent_MyMsg::QContent_MyMsg(QWidget* parent)
    : QContent(parent), m_tail(getIconImagePath() + QStringLiteral("chat_bubble_02.png")), m_tailLabel(new QLabel(this)),
      m_bubble(nullptr)
{
    m_tailLabel->setStyleSheet(QStringLiteral("QLabel{ background-color:transparent;}"));
    m_tailLabel->setPixmap(m_tail);
    m_tailLabel->setScaledContents(true);
    m_tailLabel->setFixedSize(6, 12);
    m_bubble = new BubbleView(this, myColours());
    raise();
    m_tailLabel->raise();
}

QContent_MyMsg::~QContent_MyMsg() = default;

void QContent_MyMsg::setContent(std::unique_ptr<ChatContentInfo> record)
{
    QContent::setContent(std::move(record));
    m_bubble->setMessage(info()->text);
}

QSize QContent_MyMsg::layoutContent(const QRect& available)
{
    if (!info())
        return QSize();
    const QRect textRect(available.topLeft(), QPoint(available.right() - 20, available.bottom()));
    const QSize s = richTextSize(m_messageFont, info()->text, textRect);
    stampTime();
    if (info()->withTime)
        m_bubble->setTimeText(info()->timeText);
    const QSize t = textSize(m_timeFont, info()->timeText, textRect);
    const QSize size(qMax(s.width(), t.width()) + 24 + m_tail.width(), s.height() + t.height() + 32);
    setFixedSize(size);
    return size;
}

void QContent_MyMsg::paintEvent(QPaintEvent*) {}

void QContent_MyMsg::resizeEvent(QResizeEvent* event)
{
    const int p = m_tail.width();
    m_bubble->setGeometry(0, 0, width() - p, height());
    m_tailLabel->move(width() - p - 1, 6);
    QContent::resizeEvent(event);
}
