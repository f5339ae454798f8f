#include "chatfont.h"

#include "messenger/core/messengercontext.h"

#include <QApplication>
#include <QWidget>

QFont chatFont(int pixelSize)
{
    QFont font = QApplication::font();
    if (QWidget* home = messengerHomeWindow())
        font = home->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
