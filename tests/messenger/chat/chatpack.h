#pragma once

#include "widgetkit.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace quarn::test {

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

// The built pack's pictures and catalogue files registered once for a test suite.
class ChatPackSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { kit = std::make_unique<WidgetKitEnv>(); }
    static void TearDownTestSuite() { kit.reset(); }
    void SetUp() override { ASSERT_TRUE(kit->loaded && kit->pictures); }
    static inline std::unique_ptr<WidgetKitEnv> kit;
};

} // namespace quarn::test
