#include "qcontent_othermsg.h"

#include "bubbleview.h"

#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qprofile.h"

#include <QLabel>
#include <QPainter>

namespace {

BubbleColors otherColours() { return {"#FFFFFF", "#C3CBD5", "gray", "#41454A", "#ABB0B6"}; }

} // namespace

QContent_OtherMsg::QContent_OtherMsg(QWidget* parent)
    : QContent(parent), m_profile(new QProfile(this)), m_tail(getIconImagePath() + QStringLiteral("chat_bubble_01.png")),
      m_tailLabel(nullptr), m_bubble(nullptr)
{
    m_profile->setGeometry(0, 0, 34, 34);
    m_profile->setRound(false);
    m_profile->setPresenceDotVisible(false);
    resize(0, 0);
    m_tailLabel = new QLabel(this);
    m_tailLabel->setStyleSheet(QStringLiteral("QLabel{ background-color:transparent;}"));
    m_tailLabel->setPixmap(m_tail);
    m_tailLabel->setScaledContents(true);
    m_tailLabel->setFixedSize(6, 12);
    m_bubble = new BubbleView(this, otherColours());
    raise();
    m_tailLabel->raise();
}

QContent_OtherMsg::~QContent_OtherMsg() = default;

void QContent_OtherMsg::setContent(std::unique_ptr<ChatContentInfo> record)
{
    QContent::setContent(std::move(record));
    ChatContentInfo* message = info();
    m_profile->setImageFromCache(message->senderId);
    if (!message->profileImage.isNull())
        m_profile->setPixmap(message->profileImage);
    if (!message->profileImageUrl.empty())
        m_profile->setProfileInfo(ProfileImageInfo{message->profileImageUrl, 0, 5, 5});
    stampTime();
    if (message->withTime)
        m_bubble->setTimeText(message->timeText);
    m_bubble->setMessage(message->text);
}

QSize QContent_OtherMsg::layoutContent(const QRect& available)
{
    if (!info())
        return QSize();
    QSize n = textSize(m_nickFont, info()->nickName, available);
    n.rheight() += 6;
    QSize s = richTextSize(m_messageFont, info()->text,
                           QRect(available.topLeft(), QPoint(available.right() - 66, available.bottom())));
    s.rheight() += 20;
    s.rwidth() += 24;
    bool wide = s.width() > n.width();
    int w = qMax(s.width(), n.width());
    const int h = n.height() + s.height();
    QSize t = textSize(m_timeFont, info()->timeText, available);
    t.rwidth() += 24;
    if (w < t.width()) {
        w = t.width();
        wide = true;
    }
    const QSize size(w + 38 + (wide ? 24 : 0) + m_tail.width(), h + t.height() + 12);
    setFixedSize(size);
    return size;
}

void QContent_OtherMsg::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (info() && !info()->nickName.isEmpty()) {
            painter.setPen(QColor(QStringLiteral("#666666")));
            painter.setFont(m_nickFont);
            painter.drawText(rect().adjusted(46, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::AlignJustify,
                             info()->nickName);
        }
    }
    QContent::paintEvent(event);
}

void QContent_OtherMsg::resizeEvent(QResizeEvent* event)
{
    const int p = m_tail.width();
    const int bw = contentWidth(QRect(QPoint(0, 0), QPoint(width() - 1 - p - 63, height() - 1)));
    m_bubble->setGeometry(p + 38, 17, bw, height() - 21);
    m_tailLabel->move(39, 23);
    QContent::resizeEvent(event);
}
