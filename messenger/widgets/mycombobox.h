#pragma once

#include <QComboBox>

// A combo box that reports when its popup opens and closes (each close once, after an open).
class MyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MyComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void showPopup() override;
    void hidePopup() override;

signals:
    void signal_showPopup();
    void signal_hidePopup();

private:
    bool m_popupShown = false;
};
