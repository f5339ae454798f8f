#pragma once

#include "messenger/core/csingleton.h"

#include <QString>

#include <array>
#include <map>
#include <string>

namespace HV {
namespace MessengerUI {

// The messenger's style sheets by widget class and property name, read once from
// "stylesheet/messengerCSS.json" of the resource pack. Unknown names answer an empty text, so a
// widget then keeps Qt's own look. Values may be templates whose %1... the caller fills.
class CSS : public CSingleton<CSS>
{
public:
    enum ClassIndex {
        General = 0, PushButton, ListWidget, CheckBox, ComboBox, Menu, Label, LineEdit, ScrollArea, ScrollBar,
        TreeWidget, Widget, Slider, Splitter, TextEdit, ProgressBar, ClassCount
    };
    struct ClassKey
    {
        int index;
        std::string key;
    };
    static const std::array<ClassKey, ClassCount>& classKeys();

    virtual ~CSS() = default;

    QString getStyle(int classIndex, const std::string& name) const;
    QString getGeneralStyle(std::string name) const { return getStyle(General, name); }
    QString getPushButtonStyle(std::string name) const { return getStyle(PushButton, name); }
    QString getListWidgetStyle(std::string name) const { return getStyle(ListWidget, name); }
    QString getCheckBoxStyle(std::string name) const { return getStyle(CheckBox, name); }
    QString getComboBoxStyle(std::string name) const { return getStyle(ComboBox, name); }
    QString getMenuStyle(std::string name) const { return getStyle(Menu, name); }
    QString getLabelStyle(std::string name) const { return getStyle(Label, name); }
    QString getLineEditStyle(std::string name) const { return getStyle(LineEdit, name); }
    QString getScrollAreaStyle(std::string name) const { return getStyle(ScrollArea, name); }
    QString getScrollBarStyle(std::string name) const { return getStyle(ScrollBar, name); }
    QString getTreeWidgetStyle(std::string name) const { return getStyle(TreeWidget, name); }
    QString getSliderStyle(std::string name) const { return getStyle(Slider, name); }
    QString getSplitterStyle(std::string name) const { return getStyle(Splitter, name); }
    QString getTextEditStyle(std::string name) const { return getStyle(TextEdit, name); }
    QString getProgressBarStyle(std::string name) const { return getStyle(ProgressBar, name); }

    // The "4step_image" button template filled with four pictures of ":/img/btn/".
    static QString make4StepImageStyle(const QString& a, const QString& b, const QString& c, const QString& d);
    // The popups' close button: its small picture at its own size in the middle of a larger
    // button (stretched to the button it reads as a clumsy, oversized cross).
    static QString closeButtonStyle();

    // Replaces the registry's content with a style document (the loading rules of the file).
    void load(const QByteArray& document);
    // The pack's style file, when the pack is loaded; the pack's install step calls it, so a
    // registry first asked before the pack came is filled once it does.
    void loadFromPack();

private:
    friend class CSingleton<CSS>;
    CSS();

    std::map<std::string, std::map<std::string, std::string>> m_styles;
};

} // namespace MessengerUI
} // namespace HV
