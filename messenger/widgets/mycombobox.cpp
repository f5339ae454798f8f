#include "mycombobox.h"

void MyComboBox::showPopup()
{
    m_popupShown = true;
    emit signal_showPopup();
    QComboBox::showPopup();
}

void MyComboBox::hidePopup()
{
    if (m_popupShown)
        emit signal_hidePopup();
    m_popupShown = false;
    QComboBox::hidePopup();
}
