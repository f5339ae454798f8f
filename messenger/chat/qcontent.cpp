#include "qcontent.h"

#include "chatfont.h"
#include "emoticonmanager.h"
#include "messagetext.h"

#include "messenger/core/displaytext.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QProgressBar>
#include <QLocale>
#include <QTime>

QContent::QContent(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::DefaultType));
    setFont(chatFont());
    m_messageFont = chatFont(12);
    m_timeFont = chatFont(11);
    m_systemFont = chatFont(11);
    m_nickFont = chatFont(11);
}

QContent::~QContent() = default;

void QContent::setContent(std::unique_ptr<ChatContentInfo> info) { m_info = std::move(info); }

int QContent::contentType() const { return m_info ? m_info->type : -1; }

void QContent::setSelected(bool selected)
{
    m_selected = selected;
    if (selected && !m_selectionOverlay) {
        m_selectionOverlay = new QWidget(this);
        m_selectionOverlay->setStyleSheet(QStringLiteral("QWidget{ border-radius:5px; background-color:rgba( 0, 0, 0, 178 );}"));
        m_selectionOverlay->setAttribute(Qt::WA_StyledBackground);
        m_selectionOverlay->setGeometry(rect());
    }
    if (!m_selectionOverlay)
        return;
    m_selectionOverlay->setVisible(selected);
    if (selected)
        m_selectionOverlay->raise();
}

QSize QContent::textSize(const QFont& font, const QString& text, const QRect& rect) const
{
    const QRect bounds = QFontMetrics(font).boundingRect(rect, Qt::TextWordWrap, text);
    return QSize(bounds.right() - bounds.left() + 1, bounds.bottom() - bounds.top() + 1);
}

QSize QContent::richTextSize(const QFont& font, QString text, const QRect& rect)
{
    const QFontMetrics metrics(font);
    if (rect.width() != 0)
        m_lastTextRect = metrics.boundingRect(rect, Qt::TextWordWrap, text);
    if (m_emoticonCount == 0)
        return m_lastTextRect.size();
    EmoticonManager* catalogue = EmoticonManager::Instance();
    const QStringList pieces = catalogue->splitByFullText(text);
    m_emoticonCount = catalogue->tokenCount();
    if (m_emoticonCount < 1)
        return m_lastTextRect.size();

    // The pictures the bubble draws (MessageText's cap; the rest stay text) each take a line of
    // their own, but at the very start or end of the text. One pass over the pieces and one
    // measure of the text, whatever the message holds.
    int heightSum = 0;
    int pictureWidth = 0;
    int drawn = 0;
    QString rest;
    rest.reserve(text.size());
    const int last = int(pieces.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const QString& piece = pieces.at(i);
        if (!piece.startsWith(QLatin1Char('<')) || drawn >= MessageText::kMaxEmoticons) {
            rest += piece;
            continue;
        }
        ++drawn;
        const QImage picture = catalogue->findByFullText(piece).originImage();
        heightSum += picture.height();
        pictureWidth = qMax(pictureWidth, picture.width());
        const bool atEdge = rest.isEmpty() || (i + 1 == last && pieces.at(last).isEmpty());
        if (!atEdge)
            rest += QLatin1Char('\n');
    }
    rest += pieces.at(last);
    const QRect bounds = metrics.boundingRect(rect, Qt::TextWordWrap, rest);
    return QSize(qMax(bounds.width(), pictureWidth), 2 * bounds.height() + heightSum);
}

bool QContent::renameMember(const QString& jid, const QString& name)
{
    if (!m_info || jid.isEmpty())
        return false;
    const bool sender = (m_info->type == ChatContentInfo::OtherMsg || m_info->type == ChatContentInfo::OtherImg) &&
                        QString::fromStdString(m_info->senderId) == jid;
    if (sender) {
        if (m_info->type == ChatContentInfo::OtherImg && m_info->text == m_info->nickName)
            m_info->text = name;
        m_info->nickName = name;
    } else if (m_info->type == ChatContentInfo::SystemMsg && m_info->aboutId == jid) {
        m_info->text = m_info->aboutText.arg(DisplayText::isolated(name));
    } else {
        return false;
    }
    update();
    return true;
}

int QContent::contentWidth(const QRect& rect)
{
    if (!m_info)
        return 24;
    return qMax(richTextSize(m_messageFont, m_info->text, rect).width(), textSize(m_timeFont, m_info->timeText, rect).width())
           + 24;
}

QString QContent::timeTextFor(const QTime& time)
{
    // The client makes the member's language the default locale, so the clock reads as that
    // language writes it ("오전 8:52", "8:52 AM") and noon is 12, not 00.
    return QLocale().toString(time, QLocale::ShortFormat);
}

void QContent::stampTime(ChatContentInfo* info) const
{
    if (!info || !info->withTime || !info->timeText.isEmpty())
        return;
    info->timeText = timeTextFor(QTime::currentTime());
}

void QContent::resizeEvent(QResizeEvent* event)
{
    if (m_selectionOverlay)
        m_selectionOverlay->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void QContent::mousePressEvent(QMouseEvent* event) { event->accept(); }
void QContent::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void QContent::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void QContent::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void QContent::slot_upload_complete(QByteArray&) {}
void QContent::slot_uploadProgress(qint64, qint64) {}
void QContent::slot_upload_error(int, std::string) {}
void QContent::slot_download_complete() {}
void QContent::slot_downloadProgress(qint64, qint64) {}
void QContent::slot_download_error(int, std::string) {}
void QContent::slot_CancelProgress() {}

QProgressBar* QContent::makeTransferBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->hide();
    bar->setTextVisible(false);
    bar->setMaximum(100);
    bar->setValue(0);
    bar->setStyleSheet(QStringLiteral("QProgressBar:horizontal { background-color: #DDDDDD; border:1px solid #DDDDDD; "
                                      "border-radius:2px; height:6px;}")
                       + QString(6, QLatin1Char('\t'))
                       + QStringLiteral("  QProgressBar::chunk:horizontal{ background-color : #FE713C; }"));
    return bar;
}
