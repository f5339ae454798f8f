#pragma once

#include <QWidget>

// The messenger's home panels on show beside the main window, for the demo and its pictures:
// the client itself keeps the panels' parents hidden (their duties run all the same). The
// variable QUARN_MESSENGER_PANELS asks for the dock: "min" shows the narrow panel, any other
// value the expanded one. The dock follows the window's right edge and height.
class MessengerPanelDock : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 74;
    static constexpr int kExpandedWidth = 240;

    // Null unless the variable asks for the dock.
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
