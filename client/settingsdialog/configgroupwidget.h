#pragma once

#include "client/widgets/qpaintwidget.h"

#include <QSet>

class AdvancePushButton;
class QCheckBox;
class QComboBox;
class QLabel;

// A titled box of a settings page that stacks its controls from top to bottom. Each adder
// places the control at the running height and grows it; the box is always exactly as high
// as what it holds, and the controls follow each other in the tab order.
class ConfigGroupWidget : public QPaintWidget
{
    Q_OBJECT

public:
    ConfigGroupWidget(const QString& title, const QString& tooltip, QWidget* parent = nullptr);

    QCheckBox* addCheckBox(const QString& text, bool checked, const QString& tooltip);
    // A check box beside the row above: at x, raised by rise; grows the box only when asked.
    QCheckBox* addInlineCheckBox(const QString& text, int x, int rise, bool grows, bool checked,
                                 const QString& tooltip);
    // Without wheel the combo box answers the mouse wheel only once the user has clicked or
    // tabbed into it; until then the wheel scrolls the page.
    QComboBox* addComboBox(int width, bool wheel, const QString& tooltip);
    // A width of 0 fits the text.
    QLabel* addLabel(const QString& text, const QString& tooltip, int width);
    AdvancePushButton* addButton(const QString& text, const QString& tooltip);
    // Empty room below the last control.
    void addSpacing(int pixels);

    QLabel* titleLabel() const { return m_title; }
    int groupHeight() const { return m_height; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget* control, int x, int y, const QSize& size, bool pointer);
    void grow(int pixels);

    QLabel* m_title;
    int m_height = 0;
    QWidget* m_last = nullptr;
    QSet<QObject*> m_wheelless;
};
