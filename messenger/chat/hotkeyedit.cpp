#include "hotkeyedit.h"

#include "messenger/core/helpers.h"

#include <QKeyEvent>

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);  // typed letters are not the key; keyPressEvent sets the text
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        clear();
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = keyEventToText(event).text;
    if (!text.isEmpty())
        setText(text);
}
