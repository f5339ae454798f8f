#pragma once

#include "windowdrag.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The updater's only visible window while it works: a dark frameless panel with a title, a
// progress bar and a close button; closing it ends the program.
class AutoUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AutoUpdateDialog(QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progress; }
    QLabel* label() const { return m_label; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    void onClickedExit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layOut();

    QWidget* m_panel = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_close = nullptr;
    QProgressBar* m_progress = nullptr;
    WindowDrag m_drag;
};
