#include "dialogstyle.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPushButton>

namespace DialogStyle {

QString fontFamily()
{
    return QCoreApplication::translate("DialogStyle", "Arial");
}

void makeImageButton(QPushButton* button, const QString& normal, const QString& hover, const QString& pressed)
{
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    const QPixmap picture(normal);
    button->setFixedSize(picture.isNull() ? QSize(24, 24) : picture.size());
    button->setStyleSheet(QStringLiteral("QPushButton{ border:none; background:transparent; border-image:url(%1);}"
                                         " QPushButton:hover{ border-image:url(%2);}"
                                         " QPushButton:pressed{ border-image:url(%3);}")
                              .arg(normal, hover, pressed));
}

} // namespace DialogStyle
