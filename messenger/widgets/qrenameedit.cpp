#include "qrenameedit.h"

#include "commonmsgbox.h"

QRenameEdit::QRenameEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, &QRenameEdit::onReturnPressed);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QRenameEdit::~QRenameEdit() = default;

void QRenameEdit::onReturnPressed() { finishRename(); }

void QRenameEdit::focusInEvent(QFocusEvent* event) { QLineEdit::focusInEvent(event); }

void QRenameEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (isVisible())
        finishRename();
}

void QRenameEdit::finishRename()
{
    QString name = text();
    if (name == tr("FAVORITE") || name == tr("FRIENDS")) {
        hide();
        setText(m_previous);
        CommonMsgBox::showMsgBox(nullptr, tr("You can not use category name"), 0, QString());
        return;
    }
    hide();
    if (name.isEmpty()) {
        setText(m_previous);
        return;
    }
    if (name.size() <= kMaxLength) {
        if (name != m_previous)
            emit signal_focusOutEvent(name);
        else
            m_previous.clear();
        if (parentWidget())
            parentWidget()->update();
        return;
    }
    setText(m_previous);
    CommonMsgBox::showMsgBox(nullptr, tr("Category name is up to 20 characters."), 0, tr("Max charactor over"));
}
