#include "macroeditor.h"

#include "chatfont.h"
#include "cmacroviewdlg.h"
#include "hotkeyedit.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhome.h"
#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/popupmanager.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {

QPushButton* makeButton(const QString& text, const char* style, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(HV::MessengerUI::CSS::Instance()->getPushButtonStyle(style));
    button->setCursor(Qt::PointingHandCursor);
    QFont font = chatFont(12);
    font.setWeight(QFont::Bold);
    button->setFont(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    button->setFixedSize(std::max(72, textWidth + 28), 30);
    return button;
}

} // namespace

MacroEditor::MacroEditor(QWidget* parent, std::vector<MacroInfo> items)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0), m_items(std::move(items))
{
    PopUpManager::Instance()->addPopUp(this);
    setFont(chatFont());
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowTitle(tr("SHORT MESSAGES"));
    const QMargins margins = shadowMargins();
    setMoveRect(QRect(margins.left(), margins.top(), kWidth - 12, 44));
    QWidget* body = contentWidget();
    m_list = new QListWidget(body);
    m_list->setFont(chatFont(12));
    m_phrase = new QLineEdit(body);
    m_phrase->setPlaceholderText(tr("Message"));
    m_phrase->setMaxLength(200);
    m_key = new HotKeyEdit(body);
    m_key->setPlaceholderText(tr("Hot key, e.g. Ctrl+1"));
    m_note = new QLabel(body);
    // A line of text: the body's framed look is for its fields.
    m_note->setStyleSheet(QStringLiteral("QLabel { color: #F0562D; border: none; background: transparent; }"));
    m_note->setTextFormat(Qt::PlainText);
    m_add = makeButton(tr("ADD"), "common_ok", body);
    m_remove = makeButton(tr("REMOVE"), "common_cancel", body);
    m_save = makeButton(tr("SAVE"), "common_ok", body);
    m_cancel = makeButton(tr("CANCEL"), "common_cancel", body);
    m_close = new QPushButton(body);
    m_close->setStyleSheet(HV::MessengerUI::CSS::closeButtonStyle());
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(23, 22);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &MacroEditor::addPhrase);
    connect(m_remove, &QPushButton::clicked, this, &MacroEditor::removePhrase);
    connect(m_save, &QPushButton::clicked, this, &MacroEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_remove->setEnabled(row >= 0); });
    resize(kWidth, kHeight);
    refill();
}

MacroEditor::~MacroEditor() { PopUpManager::Instance()->removePopUp(this); }

QLineEdit* MacroEditor::phraseField() const { return m_phrase; }

QString MacroEditor::note() const { return m_note->text(); }

void MacroEditor::edit(QWidget* parent)
{
    const HV::MessengerUI::MessengerHome* home = getMessengerContext()->homeWidget;
    const std::vector<MacroInfo> items = home ? MacroInfo::fromShortMessages(home->shortMessages()) : std::vector<MacroInfo>();
    MacroEditor editor(parent, items);
    connect(&editor, &MacroEditor::signal_Saved, &editor, &MacroEditor::store);
    editor.exec();
}

void MacroEditor::store(const std::vector<MacroInfo>& items)
{
    HV::Messenger::ShortMsgInfoList list = MacroInfo::toShortMessages(items);
    if (HV::MessengerUI::MessengerHome* panel = getMessengerContext()->homeWidget)
        panel->setShortMessages(list);
    HV::MessengerUI::HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    if (const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr)
        bridge->RequestSetSortMsgList(login->jid, list);
}

void MacroEditor::refill()
{
    m_list->clear();
    // Plain text: the rows show the member's own words.
    for (const MacroInfo& item : m_items)
        m_list->addItem(item.rowText());
    m_remove->setEnabled(m_list->currentRow() >= 0);
}

void MacroEditor::addPhrase()
{
    const MacroInfo item(m_phrase->text().trimmed().toStdString(), m_key->text().toStdString());
    const QString refused = MacroInfo::refusal(m_items, item);
    m_note->setText(refused);
    if (!refused.isEmpty())
        return;
    m_items.push_back(item);
    m_phrase->clear();
    m_key->clear();
    refill();
}

void MacroEditor::removePhrase()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_items.size()))
        return;
    m_items.erase(m_items.begin() + row);
    m_note->clear();
    refill();
}

void MacroEditor::save()
{
    emit signal_Saved(m_items);
    accept();
}

void MacroEditor::paintContent(QPainter* painter, const QRect& r)
{
    CMacroViewDlg::paintTitle(painter, font(), QPoint(20, 28), tr("SHORT MESSAGES"), 43, r.width() - 2);
}

void MacroEditor::resizeContent(const QRect& area)
{
    const QRect r(QPoint(0, 0), area.size());
    const int inner = r.width() - 40;
    m_list->setGeometry(20, 54, inner, 150);
    m_phrase->setGeometry(20, 214, inner, 26);
    m_key->setGeometry(20, 246, inner - m_add->width() - 8, 26);
    m_add->move(20 + inner - m_add->width(), 244);
    m_note->setGeometry(20, 276, inner - m_remove->width() - 8, 20);
    m_remove->move(20 + inner - m_remove->width(), 278);
    m_close->move(r.width() - 12 - m_close->width(), 9);
    const int y = r.bottom() - 46;
    const int total = m_save->width() + 8 + m_cancel->width();
    m_save->move((r.width() - total) / 2, y);
    m_cancel->move((r.width() - total) / 2 + m_save->width() + 8, y);
}
