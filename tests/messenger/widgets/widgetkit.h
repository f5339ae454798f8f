#pragma once

#include "messengertestenv.h"

#include "messenger/core/pakreader.h"
#include "messenger/widgets/packresources.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QTranslator>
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

// The messenger's texts in the language of a compiled translation for a scope; an empty name
// leaves them English, as written.
class ScopedTranslation
{
public:
    explicit ScopedTranslation(const QString& qm)
    {
        loaded = qm.isEmpty() || (m_translator.load(qm) && QCoreApplication::installTranslator(&m_translator));
    }
    ~ScopedTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;

    bool loaded = false;

private:
    QTranslator m_translator;
};

// The box around what a widget draws on the colour of its corner: for a popup's close button,
// how large its cross shows.
inline QRect drawnArea(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    const QColor ground = image.pixelColor(0, 0);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != ground)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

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
