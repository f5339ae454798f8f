// The kit's resources: pack pictures under their resource paths and the style registry's
// loading rules.
#include "widgetkit.h"

#include "messenger/core/pakreader.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/packresources.h"

#include <QFile>
#include <QPixmap>
#include <QResource>

#include <gtest/gtest.h>

namespace {

using HV::MessengerUI::CSS;

TEST(KitResourcesTest, PackPicturesOpenUnderTheirResourcePaths)
{
    quarn::test::WidgetKitEnv env;
    ASSERT_TRUE(env.loaded);
    ASSERT_TRUE(env.pictures);
    for (const QString& path : {getIconImagePath() + "thumbnail_default_50x50.png", getIconImagePath() + "ic_playgame_03.png",
                                getBtnImagePath() + "btn_popup_close_nor.png",
                                QString(":/icon/img/icon/splash_loading/12.png")})
        EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
    EXPECT_EQ(QPixmap(getIconImagePath() + "thumbnail_default_50x50.png").size(), QSize(50, 50));
    EXPECT_FALSE(QFile::exists(getIconImagePath() + "nothing.png"));
    // The pictures are held once, by the resource tree; the pack keeps the rest.
    for (const QString& name : PakReader::Instance()->fileNames())
        EXPECT_FALSE(name.startsWith("img/") || name.startsWith("icon/")) << name.toStdString();
    EXPECT_FALSE(PakReader::Instance()->readFile("stylesheet/messengerCSS.json").isEmpty());
}

TEST(KitResourcesTest, ATreeOfManyFoldersFindsEveryFile)
{
    QMap<QString, QByteArray> files;
    for (int i = 0; i < 40; ++i)
        files.insert(QString("kittest/d%1/sub/f%2.txt").arg(i % 7).arg(i), QByteArray::number(i * 31));
    static QByteArray tree;  // registered data must outlive the registration
    tree = PackResources::buildTree(files);
    ASSERT_TRUE(QResource::registerResource(reinterpret_cast<const uchar*>(tree.constData()), "/kitroot"));
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        QFile file(":/kitroot/" + it.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_EQ(file.readAll(), it.value());
    }
    QResource::unregisterResource(reinterpret_cast<const uchar*>(tree.constData()), "/kitroot");
}

TEST(KitResourcesTest, StyleRegistryLoadingRules)
{
    quarn::test::WidgetKitEnv env;
    CSS* css = CSS::Instance();
    EXPECT_FALSE(css->getPushButtonStyle("common_ok").isEmpty()) << "the pack's style file";
    css->load(R"js({"css": {
        "qpushbutton": [{"name": "common_ok", "value": "first"}, {"name": "common_ok", "value": "second"},
                        7, {}, {"name": "4step_image", "value": "a(%1) b(%2) c(%3) d(%4)"}],
        "qwidget": [{"name": "plain", "value": "w"}],
        "qlabel": [{"name": "myfriend_first", "value": "caf\u00e9 \u4e2d"}, {"name": "number", "value": 5}],
        "other": [{"name": "x", "value": "y"}]}})js");
    EXPECT_EQ(css->getPushButtonStyle("common_ok"), "first");
    EXPECT_EQ(css->getPushButtonStyle("missing"), "");
    EXPECT_EQ(css->getStyle(CSS::Widget, "plain"), "w");
    EXPECT_EQ(css->getLabelStyle("myfriend_first"), QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad"));
    EXPECT_EQ(css->getLabelStyle("number"), "") << "a value that is no text reads empty";
    EXPECT_EQ(css->getSliderStyle("volume"), "") << "an absent class";
    EXPECT_EQ(css->getStyle(99, "x"), "");
    EXPECT_EQ(CSS::make4StepImageStyle("n.png", "n.png", "h.png", "p.png"),
              "a(:/img/btn/n.png) b(:/img/btn/n.png) c(:/img/btn/h.png) d(:/img/btn/p.png)");
    css->load("not json");
    EXPECT_EQ(css->getPushButtonStyle("common_ok"), "");
    CSS::Destroy();
}

// Asked for a style before the pack came (a panel built early): the registry fills once the
// pack is installed, instead of staying empty for the whole run.
TEST(KitResourcesTest, TheStyleRegistryLoadsWithThePack)
{
    quarn::test::MessengerTestEnv env;
    CSS::Destroy();
    EXPECT_EQ(CSS::Instance()->getPushButtonStyle("common_ok"), "") << "no pack yet";
    ASSERT_EQ(PakReader::Instance()->initFrom(env.folder() + "/resource.pak"), PakReader::Ok);
    PackResources::install();
    EXPECT_FALSE(CSS::Instance()->getPushButtonStyle("common_ok").isEmpty());
    CSS::Destroy();
}

} // namespace
