#include "notilistitemwidget.h"

#include "client/gamelibrary/qgamelibrary.h"
#include "client/webapi/memoinfo.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/qcircleimagecachelabel.h"
#include "client/widgets/qclickablelabel.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>

namespace {

const QString kLabelStyle = QStringLiteral("background:#ffffff; padding:6px 15px 6px 48px; font-size:9pt; border:none;");
constexpr int kTextWidth = 272;
const QString kUnconfirmed = QStringLiteral(":/MainWindow/resource/main/ic_notice_unconfirmed.png");

int localOffsetSecs()
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

} // namespace

NotiListItemWidget::NotiListItemWidget(QWidget* parent, NotiWidget* owner)
    : QWidget(parent)
    , m_text(new QClickableLabel(this))
    , m_owner(owner)
    , m_line(new QLabel(this))
    , m_picture(new QCircleImageCacheLabel(m_text))
{
    setStyleSheet(QStringLiteral("background:#ffffff; color:#666666; font-size:9pt; border:none;"));
    setCursor(Qt::PointingHandCursor);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(kLabelStyle);
    m_text->installEventFilter(this);
    connect(m_text, &QClickableLabel::clicked, this, &NotiListItemWidget::onClickedText);
    m_picture->setScaledContents(true);
    m_line->setStyleSheet(QStringLiteral("border:1px solid #ebebeb;"));
    const QFontMetrics metrics = m_text->fontMetrics();
    setGeometry(0, 0, 284, 2 * metrics.leading() + metrics.height() + 34);
}

QString NotiListItemWidget::labelText() const
{
    return m_text->text();
}

QString NotiListItemWidget::removeHtmlTags(const QString& text)
{
    QString plain = text;
    int from = 0;
    while (true) {
        const int open = plain.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const int close = plain.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        plain.remove(open, close - open + 1);
        from = open;
    }
    return plain;
}

QString NotiListItemWidget::timeLine(const QString& age, bool read)
{
    // A short gap under the message, then the age in a line of its own height: a line held to
    // 8 pixels cuts the age's letters off at the bottom.
    const QString mark = read ? QString()
                              : QStringLiteral(" <img src=\"%1\" width=\"11\" height=\"8\" style=\"border-style:none;\">").arg(kUnconfirmed);
    return QStringLiteral("<div style=\"margin-top:4px;\"><span style=\"color:#999999; font-size:8pt;\">%1</span>%2</div>")
        .arg(age.toHtmlEscaped(), mark);
}

void NotiListItemWidget::setFriendData(const QString& nickname, qint64 timeMs, const QVariant& senderId, bool read)
{
    Q_UNUSED(nickname);
    m_data = senderId;
    m_read = read;
    const QString age = QGameLibrary::getElapsedTimeText(QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC), localOffsetSecs());
    fill(getMessage(0, 0), age);
    QString name;
    QString picture;
    WebapiUserinfo::Instance().getMemberProfile(senderId.toString(), name, picture);
    setPicture(picture);
}

void NotiListItemWidget::setMemoData(const MemoInfo& memo)
{
    m_data = memo.memoNo;
    m_read = memo.read;
    QDateTime sent = QDateTime::fromString(memo.sendTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sent = sent.addSecs(localOffsetSecs());
    fill(getMessage(memo.memoType, static_cast<int>(memo.memoNo)), QGameLibrary::getElapsedTimeText(sent, 0));
    if (memo.memoType == 16) {
        setPicture(QStringLiteral(":/MainWindow/resource/main/ic_notice_default.png"));
        return;
    }
    QString name;
    QString picture;
    WebapiUserinfo::Instance().getMemberProfile(memo.departmentId, name, picture);
    setPicture(picture);
}

void NotiListItemWidget::fill(const QString& message, const QString& age)
{
    m_text->setText(message + timeLine(age, m_read));
    const QString plain = removeHtmlTags(message);
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QRect bounds = m_text->fontMetrics().boundingRect(QRect(0, 0, 198, 200), flags, plain);
    // The time line below the message is taller than the estimate leaves room for (more so
    // in fonts with tall lines, as Korean ones): the label itself says what it needs.
    m_text->ensurePolished();
    const int needed = m_text->heightForWidth(kTextWidth) + 1;
    setGeometry(0, 0, qMax(bounds.width(), 284), qMax(bounds.height() + 34, needed));
}

void NotiListItemWidget::setPicture(const QString& url)
{
    // A sender without a picture (or an unknown one) still gets the label's default picture.
    m_pictureUrl = url;
    m_picture->setImageUrl(url);
}

void NotiListItemWidget::onClickedTextExecute()
{
    execute();
}

void NotiListItemWidget::onClickedText(QPoint)
{
    execute();
}

bool NotiListItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text) {
        if (event->type() == QEvent::Enter)
            m_text->setStyleSheet(QStringLiteral("background:#f6f6f6; padding:6px 15px 6px 48px; border:none;"));
        else if (event->type() == QEvent::Leave)
            m_text->setStyleSheet(QStringLiteral("background:#ffffff; padding:6px 15px 6px 48px; border:none;"));
    }
    return QWidget::eventFilter(watched, event);
}

void NotiListItemWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    m_text->setGeometry(0, 0, kTextWidth, h - 1);
    m_line->setGeometry(15, h - 1, 254, 1);
    m_picture->setGeometry(15, 10, 28, 28);
}
