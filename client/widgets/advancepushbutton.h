#pragma once

#include <QPushButton>

// The client's sounding push button: reports the pointer entering and leaving and the mouse
// button going down and up, and plays the hover and click sounds while it is enabled.
class AdvancePushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit AdvancePushButton(QWidget* parent = nullptr);
    explicit AdvancePushButton(const QString& text, QWidget* parent = nullptr);

signals:
    void mouseEntered();
    void mouseLeaved();
    void mousePress();
    void mouseRelease();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void connectSounds();
};
