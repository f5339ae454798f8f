#pragma once

#include "macroinfo.h"

#include <QRect>
#include <QWidget>

#include <list>
#include <string>

// One row of the macro list: the phrase, its hot key and where the row lies.
struct ItemInfo
{
    std::string first;
    std::string second;
    QRect rect;
    QRect spare;

    ItemInfo() = default;
    explicit ItemInfo(const MacroInfo& macro) : first(macro.first), second(macro.second) {}
};

// The list of the macro popup: 33-pixel rows of "phrase < hot key >", the row under the mouse
// highlighted; a double click chooses a row. It does not scroll.
class CMacroManageCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 33;

    explicit CMacroManageCtrl(QWidget* parent);
    ~CMacroManageCtrl() override;

    void addItem(ItemInfo item);
    const std::list<ItemInfo>& items() const { return m_items; }
    // The row whose rectangle holds the point, null below the last one.
    const ItemInfo* itemAt(const QPoint& point) const;
    // The text a row shows, elided to the width.
    QString rowText(const ItemInfo& item, int width) const;

signals:
    void signal_ClickMacroItem(ItemInfo& item);
    void signal_RemoveMacroItem(ItemInfo& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintRow(QPainter& painter, const ItemInfo& item, const QPoint& mouse);

    std::list<ItemInfo> m_items;
};
