#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

// A frameless dialog of one fixed size, centred on the primary screen and dragged by any of
// its points: a dark panel with rounded corners and a soft shadow inside a transparent
// margin, and a dimming overlay over the panel while the dialog waits for an answer. Its
// controls are children of panel(); it raises itself when shown.
class PanelDialog : public QDialog
{
    Q_OBJECT

public:
    // size is the whole dialog's, margin included; fontFamily is the panel's text font.
    PanelDialog(const QSize& size, const QString& fontFamily, QWidget* parent = nullptr);

    QWidget* panel() const { return m_panel; }
    QWidget* busyOverlay() const { return m_overlay; }

protected:
    // The overlay covers the panel while busy; pending events run so that it shows at once.
    void showBusy(bool busy);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_panel;
    QWidget* m_overlay;
};
