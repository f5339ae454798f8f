#pragma once

#include <QWidget>

// The messenger's home panels on show beside the main window: the messenger builds them inside
// two parents the window keeps hidden, and the dock takes them in. The variable
// QUARN_MESSENGER_PANELS chooses: "min" shows the narrow panel, "off" no dock (the panels' duties
// run all the same), anything else the expanded one. The dock follows the window's right edge
// and height.
class MessengerPanelDock : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 74;
    static constexpr int kExpandedWidth = 240;

    // The width the dock will take beside the window, 0 when the variable turns it off.
    static int widthFromEnvironment();
    // Null when the variable turns the dock off.
    static MessengerPanelDock* fromEnvironment(QWidget* window, QWidget* minParent, QWidget* expandParent);

    MessengerPanelDock(QWidget* window, QWidget* minParent, QWidget* expandParent, bool expanded);
    // After the messenger made its panels inside the two parents.
    void panelsMade();
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    static void fillParent(QWidget* parent);

    QWidget* m_window;
    QWidget* m_min;
    QWidget* m_expand;
    bool m_expanded;
};
