#include "chatfont.h"

#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"

#include <QApplication>

QFont chatFont(int pixelSize)
{
    QFont font = QApplication::font();
    if (QWidget* home = getMessengerContext()->homeWidget)
        font = home->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
