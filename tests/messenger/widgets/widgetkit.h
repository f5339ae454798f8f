#pragma once

#include "messengertestenv.h"

#include "messenger/core/pakreader.h"
#include "messenger/widgets/packresources.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace quarn::test {

// A private program folder with the built resource pack loaded and its pictures registered.
class WidgetKitEnv : public MessengerTestEnv
{
public:
    WidgetKitEnv()
    {
        loaded = PakReader::Instance()->initFrom(folder() + "/resource.pak") == PakReader::Ok;
        pictures = PackResources::install();
    }
    bool loaded = false;
    bool pictures = false;
};

// The widget drawn offscreen; kept as "<name>.png" in the folder QUARN_WIDGET_SHOTS names.
inline QImage keepShot(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + ".png"));
    return image;
}

} // namespace quarn::test
