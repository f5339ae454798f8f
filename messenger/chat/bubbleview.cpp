#include "bubbleview.h"

#include "chatfont.h"
#include "emoticonmanager.h"
#include "messagetext.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

BubbleView::BubbleView(QWidget* parent, BubbleColors colors) : QTextBrowser(parent), m_colors(std::move(colors))
{
    setReadOnly(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    const QString tabs4(4, QLatin1Char('\t'));
    // Set once, whole: every style sheet set makes the bubble's style rules again.
    const QString sheet = QStringLiteral("QTextBrowser{selection-background-color:%1; background-color:%2;") + QLatin1Char(' ')
                          + tabs4 + QStringLiteral(" border:1px solid %3; border-radius:5px;") + QLatin1Char(' ') + tabs4
                          + QStringLiteral(" font-size:12px; color:%4; padding:0px; margin:0px; padding:4px 7px 4px 7px;}");
    setStyleSheet(sheet.arg(m_colors.selection, m_colors.background, m_colors.border, m_colors.text));
    setAttribute(Qt::WA_MouseTracking);
    setOpenExternalLinks(true);
    setOpenLinks(true);
    setFont(chatFont(12));
}

BubbleView::~BubbleView() = default;

void BubbleView::setMessage(QString& text)
{
    MessageText::spaceLineBreaks(text);
    setHtml(MessageText::toHtml(MessageText::tokens(text, *EmoticonManager::Instance())));
}

void BubbleView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        QString selected = textCursor().selectedText();
        selected.remove(QChar(QChar::ObjectReplacementCharacter));
        selected.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
        QApplication::clipboard()->setText(selected);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void BubbleView::focusOutEvent(QFocusEvent* event)
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    QTextBrowser::focusOutEvent(event);
}

void BubbleView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.setPen(QColor(m_colors.time));
        painter.setFont(chatFont(11));
        painter.drawText(rect().adjusted(4, 0, 0, -14), Qt::AlignLeft | Qt::AlignBottom, m_timeText);
    }
    QTextBrowser::paintEvent(event);
}
