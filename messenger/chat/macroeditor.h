#pragma once

#include "macroinfo.h"

#include "messenger/widgets/shadowwidget.h"

#include <vector>

class HotKeyEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Where the member keeps the short messages (macro phrases): each a message and the hot key
// that types it in a chat's input box. SAVE hands the list to the messenger server and to the
// home panel, which the chat windows read it from.
class MacroEditor : public ShadowWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 342;
    static constexpr int kHeight = 372;

    MacroEditor(QWidget* parent, std::vector<MacroInfo> items);
    ~MacroEditor() override;

    const std::vector<MacroInfo>& items() const { return m_items; }
    QLineEdit* phraseField() const;
    HotKeyEdit* hotKeyField() const { return m_key; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* noteLabel() const { return m_note; }
    QString note() const;

    // Opens the editor on the member's list and saves what the member keeps.
    static void edit(QWidget* parent);
    // The list kept: the home panel's copy and the messenger server's.
    static void store(const std::vector<MacroInfo>& items);

    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

signals:
    void signal_Saved(const std::vector<MacroInfo>& items);

private:
    void addPhrase();
    void removePhrase();
    void save();
    void refill();

    std::vector<MacroInfo> m_items;
    QListWidget* m_list;
    QLineEdit* m_phrase;
    HotKeyEdit* m_key;
    QLabel* m_note;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_close;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
