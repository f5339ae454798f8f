#include "qtexteditinputmsg.h"

#include "chatdialog.h"

#include "messenger/core/messengercontext.h"
#include "messenger/widgets/css.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

using HV::MessengerUI::CSS;

QTextEditInputMsg::QTextEditInputMsg(ChatDialog* owner, QPushButton* sendButton)
    : QTextEdit(owner), m_sendButton(sendButton), m_owner(owner)
{
    setObjectName(QStringLiteral("chat_input"));
    setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    setStyleSheet(CSS::Instance()->getTextEditStyle("chat_input"));
    verticalScrollBar()->setStyleSheet(CSS::Instance()->getScrollBarStyle("chat_input"));
    connect(this, &QTextEdit::textChanged, this, &QTextEditInputMsg::slot_textChange);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    QFont f = font();
    if (const QWidget* home = messengerHomeWindow())
        f = home->font();
    f.setPixelSize(12);
    setFont(f);
    if (m_sendButton)
        m_sendButton->setEnabled(false);
}

QTextEditInputMsg::~QTextEditInputMsg() = default;

void QTextEditInputMsg::setMaxLength(int length)
{
    m_maxLength = length;
    slot_textChange();
}

void QTextEditInputMsg::addPendingImage(const QPixmap* thumbnail, const QPixmap& image, const QString& thumbnailPath,
                                        const QString& imagePath, const std::string& format)
{
    PendingImage pending;
    pending.format = format;
    pending.image = image.toImage();
    if (thumbnail && !thumbnail->isNull())
        pending.thumbnail = thumbnail->toImage();
    pending.imagePath = imagePath;
    pending.thumbnailPath = thumbnailPath;
    m_pending.push_back(std::move(pending));
}

void QTextEditInputMsg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ShiftModifier)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (enter) {
        if (m_sendButton)
            m_sendButton->click();
        clearPendingImages();
        return;
    }
    if (event->key() == Qt::Key_C && event->modifiers().testFlag(Qt::ControlModifier)) {
        copyText();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void QTextEditInputMsg::copyText() const
{
    QApplication::clipboard()->setText(m_owner ? m_owner->InputPlainText() : toPlainText(), QClipboard::Clipboard);
}

void QTextEditInputMsg::pastePlainText()
{
    // Plain text only: whatever the clipboard holds never becomes markup here.
    insertPlainText(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void QTextEditInputMsg::slot_textChange()
{
    const QString text = toPlainText();
    if (m_sendButton)
        m_sendButton->setEnabled(!text.isEmpty());
    if (m_maxLength != -1 && text.size() > m_maxLength) {
        // Cut back as plain text; this change comes round again, under the limit.
        setPlainText(text.left(m_maxLength));
        moveCursor(QTextCursor::End);
        return;
    }
    if (m_owner)
        m_owner->PruneEmoticonList();
}
