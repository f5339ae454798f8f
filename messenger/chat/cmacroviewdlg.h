#pragma once

#include "cmacromanagectrl.h"
#include "macroinfo.h"

#include "messenger/widgets/shadowwidget.h"

#include <list>

class QPushButton;

// The popup of the user's macro phrases a right click in the input box opens; a double click
// on a row hands its phrase to the window (signal_ClickMacroItem) and closes the popup, as do
// the close button and losing the focus.
class CMacroViewDlg : public ShadowWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 282;
    static constexpr int kHeight = 216;

    CMacroViewDlg(QWidget* parent, const std::list<MacroInfo>& items);
    ~CMacroViewDlg() override;

    void paintContent(QPainter* painter, const QRect& contentRect) override;
    CMacroManageCtrl* list() const { return m_list; }

    // Where a popup of this size opens for a click at the screen point: there, moved left and
    // up so that it stays inside the available area.
    static QPoint placeInside(const QPoint& click, const QSize& size, const QRect& available);
    // The popups' title: 14-pixel bold text on its baseline and a grey line under the band.
    static void paintTitle(QPainter* painter, const QFont& base, const QPoint& baseline, const QString& text,
                           int lineY, int lineRight);

signals:
    void signal_ClickMacroItem(MacroInfo& info);
    void signal_CloseDlg();

public slots:
    void slot_CloseDlg();
    void slot_ClickMacroItem(ItemInfo& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::list<MacroInfo> m_items;
    QPushButton* m_close;
    CMacroManageCtrl* m_list;
};
