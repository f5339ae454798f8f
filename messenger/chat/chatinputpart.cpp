#include "chatinputpart.h"

#include "chatbuttonstyle.h"
#include "chatdialog.h"
#include "cmacroviewdlg.h"
#include "emoticondlg.h"
#include "emoticonmanager.h"
#include "inputboxmenu.h"
#include "macroeditor.h"
#include "qtexteditinputmsg.h"

#include "messenger/core/helpers.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhome.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/windowplacement.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <list>

namespace {

constexpr QChar kObjectReplacement(0xFFFC);

} // namespace

ChatInputPart::ChatInputPart(ChatDialog& window, const Widgets& widgets)
    : QObject(&window), m_window(window), m_widgets(widgets)
{
}

void ChatInputPart::applyStyles()
{
    m_widgets.emoticon->setStyleSheet(chatFourStepStyle("btn_emoticon"));
    QPushButton* send = m_widgets.send;
    send->setStyleSheet(chatFourStepStyle("btn_send_bg") +
                        HV::MessengerUI::CSS::Instance()->getPushButtonStyle("send_button_text_color"));
    QFont f = m_window.font();
    f.setPixelSize(13);
    send->setFont(f);
    // The window's own context: the translations name the window.
    send->setText(QCoreApplication::translate("ChatDialog", "SEND"));
    send->setCursor(Qt::PointingHandCursor);
}

void ChatInputPart::layout(int width, int height)
{
    m_widgets.send->setGeometry(width - 77, height - 75, 62, 64);
    m_widgets.box->setGeometry(17, height - 73, width - 123, 61);
    m_widgets.emoticon->setGeometry(width - 110, height - 73, 27, 20);
}

void ChatInputPart::paintFrame(QPainter& painter) const
{
    QPainterPath input;
    input.addRoundedRect(QRectF(15, m_window.height() - 75, m_window.width() - 30, 64), 3, 3);
    painter.setPen(QPen(QColor("#CCD3DB"), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(input);
    painter.fillPath(input, QColor("#FFFFFF"));
}

void ChatInputPart::send()
{
    QTextEditInputMsg* box = m_widgets.box;
    const QString typed = box->toPlainText();
    if (typed.isEmpty() || typed.count(QLatin1Char(' ')) == typed.size())
        return;
    QString text = plainText();
    m_emoticons.clear();
    EmoticonManager* catalogue = EmoticonManager::Instance();
    const QStringList pieces = catalogue->splitByTriggerText(text);
    if (catalogue->tokenCount() > 0) {
        for (const QString& piece : pieces) {
            const EmoticonItem item = catalogue->findByTriggerText(piece);
            if (!item.isEmpty() && !item.fullText().isEmpty())
                text.replace(piece, item.fullText(), Qt::CaseSensitive);
        }
    }
    // A room without a session refuses the text with a system line; the box keeps it then.
    ChatRoom* room = m_window.room();
    if (room && room->Send(text))
        box->clear();
    else if (!room)
        m_window.AddSystemMessage(
            QCoreApplication::translate("ChatDialog", "The message could not be sent: the chat room is not open."));
    box->clearPendingImages();
    box->setFocus(Qt::OtherFocusReason);
}

void ChatInputPart::insertEmoticon(const EmoticonItem& item)
{
    QTextEditInputMsg* box = m_widgets.box;
    m_emoticons.push_back(item);
    const QString path = item.thumbnailResourcePath();
    QTextDocument* document = box->document();
    const QImage picture(path);
    document->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(path), picture);
    QTextImageFormat format;
    format.setName(path);
    box->textCursor().insertImage(format);
    box->setFocus(Qt::OtherFocusReason);
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(bar->value() + 300);
}

QString ChatInputPart::plainText() const
{
    QString text = m_widgets.box->toPlainText();
    auto emoticon = m_emoticons.cbegin();
    for (int at = text.indexOf(kObjectReplacement); at != -1 && emoticon != m_emoticons.cend();
         at = text.indexOf(kObjectReplacement, at)) {
        text.replace(at, 1, emoticon->triggerText());
        at += emoticon->triggerText().size();
        ++emoticon;
    }
    return text;
}

void ChatInputPart::pruneEmoticons()
{
    QTextEditInputMsg* box = m_widgets.box;
    QSet<QString> names;
    QTextCursor cursor(box->document());
    const int length = box->toPlainText().size();
    for (int i = 0; i < length; ++i) {
        cursor.setPosition(i);
        if (cursor.atEnd())
            break;
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        if (format.isImageFormat())
            names.insert(format.toImageFormat().name());
    }
    const auto gone = [&names](const EmoticonItem& e) { return !names.contains(e.thumbnailResourcePath()); };
    m_emoticons.erase(std::remove_if(m_emoticons.begin(), m_emoticons.end(), gone), m_emoticons.end());
}

void ChatInputPart::showEmoticonPicker()
{
    if (m_emoticonDlg)
        return;
    auto* picker = new EmoticonDlg(&m_window);
    m_emoticonDlg = picker;
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &EmoticonDlg::signal_emoticonPicked, this, [this](const EmoticonItem* item) {
        if (item)
            insertEmoticon(*item);
    });
    const QRect w = m_window.geometry();
    const QSize d = picker->size();
    QPoint at;
    if (m_window.isMaximized()) {
        at = QPoint(w.right() - d.width(), w.height() - d.height() - 76);
    } else {
        at = QPoint(w.right() + 2, w.bottom() - d.height());
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen || at.x() + d.width() > screen->geometry().right())
            at = QPoint(w.left() - d.width() - 2, w.bottom() - d.height());
    }
    picker->move(at);
    picker->show();
    picker->activateWindow();
    picker->setFocus(Qt::OtherFocusReason);
}

std::vector<MacroInfo> ChatInputPart::macroItems()
{
    const HV::MessengerUI::MessengerHome* home = getMessengerContext()->homeWidget;
    return home ? MacroInfo::fromShortMessages(home->shortMessages()) : std::vector<MacroInfo>();
}

void ChatInputPart::showMenu(QPoint pos)
{
    // The menu a member expects of a text box, with the short messages and their editor.
    QTextEditInputMsg* box = m_widgets.box;
    InputBoxMenu::State state;
    state.hasText = !box->toPlainText().isEmpty();
    state.canPaste = !QApplication::clipboard()->text().isEmpty();
    state.hasShortMessages = !macroItems().empty() && !m_macroDlg;
    switch (InputBoxMenu::exec(box, box->mapToGlobal(pos), state)) {
    case InputBoxMenu::Copy: box->copyText(); break;
    case InputBoxMenu::Paste: box->pastePlainText(); break;
    case InputBoxMenu::ShortMessages: showMacroPopup(pos); break;
    case InputBoxMenu::EditShortMessages: MacroEditor::edit(&m_window); break;
    case InputBoxMenu::Nothing: break;
    }
}

void ChatInputPart::showMacroPopup(QPoint pos)
{
    const std::vector<MacroInfo> items = macroItems();
    if (m_macroDlg || items.empty())
        return;
    auto* popup = new CMacroViewDlg(&m_window, std::list<MacroInfo>(items.begin(), items.end()));
    m_macroDlg = popup;
    connect(popup, &CMacroViewDlg::signal_ClickMacroItem, &m_window, &ChatDialog::slot_ClickMacroItem);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint p = m_widgets.box->mapToGlobal(pos);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int screen = screenOfWidget(&m_window);
    const QRect area = screen >= 0 && screen < screens.size() ? screens[screen]->availableGeometry() : QRect();
    popup->move(CMacroViewDlg::placeInside(p, popup->size(), area));
    popup->show();
    popup->activateWindow();
    popup->setFocus(Qt::OtherFocusReason);
}

void ChatInputPart::insertMacroPhrase(const MacroInfo& info)
{
    // Phrases are UTF-8, as the server keeps them.
    m_widgets.box->textCursor().insertText(info.phraseText());
}

bool ChatInputPart::takeHotKey(QKeyEvent* key)
{
    const std::vector<MacroInfo> items = macroItems();
    if (items.empty())
        return false;
    if (key->key() == Qt::Key_unknown)
        return true;
    if (const MacroInfo* match = MacroInfo::findByHotKey(items, keyEventToText(key).text)) {
        insertMacroPhrase(*match);
        return true;
    }
    return false;
}
