#pragma once

#include <QString>

class QPushButton;

// Looks shared by the updater's dialogs.
namespace DialogStyle {

// The translated font family every text of the updater uses ("Arial" in English).
QString fontFamily();
// A flat image button the size of its normal picture, with pictures for hover and press.
void makeImageButton(QPushButton* button, const QString& normal, const QString& hover, const QString& pressed);

} // namespace DialogStyle
