// The chat's popups offscreen: the emoticon picker, the macro popup, the capture overlay with
// its saving, the preview dialog and the image view. Set QUARN_WIDGET_SHOTS to a folder to keep
// the pictures for a look.
#include "chatpack.h"
#include "messenger/widgets/imagepaths.h"

#include "messenger/chat/capturestore.h"
#include "messenger/chat/cmacromanagectrl.h"
#include "messenger/chat/cmacroviewdlg.h"
#include "messenger/chat/emoticoncategorydlg.h"
#include "messenger/chat/emoticondlg.h"
#include "messenger/chat/emoticonlistdlg.h"
#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/qimagescrollarea.h"
#include "messenger/chat/qlabelimage.h"
#include "messenger/chat/qscreenshot.h"
#include "messenger/chat/qscreenshotpreviewdlg.h"
#include "messenger/widgets/popupmanager.h"

#include <QApplication>
#include <QPixmap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {


QPixmap scene(QSize size)
{
    QPixmap picture(size);
    picture.fill(QColor(70, 130, 180));
    QPainter painter(&picture);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2));
    return picture;
}

class ChatPopupTest : public quarn::test::ChatPackSuite
{
};

TEST_F(ChatPopupTest, PickerShowsTheFirstCategoryAndHandsOverTheChosenEmoticon)
{
    EmoticonDlg picker(nullptr);
    const auto& categories = EmoticonManager::Instance()->categories(EmoticonManager::Normal);
    ASSERT_FALSE(categories.empty());
    const auto& first = categories.begin()->second->groups().at("FileInfo")->items;
    EXPECT_EQ(picker.grid()->buttons().size(), first.size());
    EXPECT_EQ(picker.categoryStrip()->buttons().at(picker.categoryStrip()->currentButton())->key(), "category1");
    quarn::test::keepShot(picker, "chat-emoticon-picker");

    // Each category's grid: five a row, 61 pixels a row begun, 10 above the first.
    for (const auto& [key, category] : categories) {
        SCOPED_TRACE(key.toStdString());
        picker.showCategory(EmoticonManager::Normal, key);
        const int count = int(category->groups().at("FileInfo")->items.size());
        EXPECT_EQ(picker.grid()->height(), 10 + 61 * ((count + 4) / 5));
        ASSERT_NE(picker.grid()->buttonAt(count - 1), nullptr);
        EXPECT_EQ(picker.grid()->buttonAt(count - 1)->pos(), QPoint(14 + 56 * ((count - 1) % 5), 10 + 61 * ((count - 1) / 5)));
    }
    picker.showCategory(EmoticonManager::Normal, "category6");
    quarn::test::keepShot(picker, "chat-emoticon-picker-scrolled");
    EXPECT_TRUE(picker.scrollArea()->verticalScrollBar()->isVisible()) << "twenty emoticons need the scroll bar";
    const int before = picker.grid()->height();
    picker.showCategory(EmoticonManager::Normal, "category99");
    EXPECT_TRUE(picker.grid()->buttons().empty());
    EXPECT_EQ(picker.grid()->height(), before) << "an unknown category empties the grid at its height";

    // A category button shows its category; the highlighted one again changes nothing.
    QWidget* second = nullptr;
    for (const auto& [button, category] : picker.categoryStrip()->buttons())
        if (category->key() == "category2")
            second = button;
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(static_cast<QPushButton*>(second), Qt::LeftButton);
    EXPECT_EQ(picker.categoryStrip()->currentButton(), second);
    const auto& seconds = categories.at("category2")->groups().at("FileInfo")->items;
    ASSERT_EQ(picker.grid()->buttons().size(), seconds.size());

    const EmoticonItem* chosen = nullptr;
    QObject::connect(&picker, &EmoticonDlg::signal_emoticonPicked, [&](const EmoticonItem* item) { chosen = item; });
    QTest::mouseClick(static_cast<QPushButton*>(picker.grid()->buttonAt(2)), Qt::LeftButton);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->fullText(), seconds[2].fullText());
    EXPECT_EQ(picker.result(), 1);
    EXPECT_FALSE(picker.isVisible()) << "a pick closes the picker";
}

TEST_F(ChatPopupTest, ThePickersCloseShowsItsCrossAtItsOwnSize)
{
    const QSize cross = QPixmap(getBtnImagePath() + "btn_popup_close_nor.png").size();
    EmoticonDlg picker(nullptr);
    picker.show();
    QApplication::processEvents();
    const QRect drawn = quarn::test::drawnArea(*picker.closeButton());
    EXPECT_LE(drawn.width(), cross.width() + 1);
    EXPECT_LE(drawn.height(), cross.height() + 1);
    EXPECT_TRUE(picker.rect().contains(picker.closeButton()->geometry()));
}

TEST_F(ChatPopupTest, MacroRowsStackAndADoubleClickChoosesTheWholePhrase)
{
    std::list<MacroInfo> phrases;
    for (int i = 1; i <= 6; ++i)
        phrases.emplace_back(QString("인사 %1 — see you later").arg(i).toStdString(), QString("Ctrl+%1").arg(i).toStdString());
    const std::string longPhrase = QString("아주 긴 문장 ").repeated(12).toStdString();
    phrases.emplace_back(longPhrase, "Alt+L");
    CMacroViewDlg popup(nullptr, phrases);
    const auto& rows = popup.list()->items();
    ASSERT_EQ(rows.size(), 7u);
    auto row = rows.begin();
    std::advance(row, 4);
    EXPECT_EQ(row->rect.top(), 132);
    EXPECT_EQ(row->rect.bottom(), 164);
    EXPECT_EQ((++row)->rect.top(), 165) << "the sixth row starts below the 163-pixel list";
    const QString shown = popup.list()->rowText(rows.back(), rows.back().rect.width());
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "a long phrase shows elided";
    quarn::test::keepShot(popup, "chat-macro-popup");

    std::vector<std::string> chosen;
    QObject::connect(&popup, &CMacroViewDlg::signal_ClickMacroItem, [&](MacroInfo& info) { chosen.push_back(info.first); });
    QTest::mouseClick(popup.list(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(chosen.empty()) << "a single click chooses nothing";
    std::list<MacroInfo> few(phrases.begin(), std::next(phrases.begin(), 2));
    CMacroViewDlg short_(nullptr, few);
    QObject::connect(&short_, &CMacroViewDlg::signal_ClickMacroItem, [&](MacroInfo& info) { chosen.push_back(info.first); });
    short_.show();
    QTest::mouseDClick(short_.list(), Qt::LeftButton, {}, QPoint(40, 100));
    EXPECT_TRUE(chosen.empty()) << "below the rows the list has none";
    EXPECT_TRUE(short_.isVisible());
    QTest::mouseDClick(short_.list(), Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], phrases.front().first);
    EXPECT_FALSE(short_.isVisible()) << "a choice closes the popup";

    struct Place { QPoint click; QPoint placed; };
    const QRect screen(0, 0, 1920, 1040);
    const Place places[] = {{{100, 100}, {100, 100}}, {{1900, 100}, {1638, 100}}, {{1900, 1030}, {1638, 824}}};
    for (const Place& p : places)
        EXPECT_EQ(CMacroViewDlg::placeInside(p.click, QSize(282, 216), screen), p.placed);
}

TEST_F(ChatPopupTest, CaptureSavesIntoTheStoreAndReportsAFailedSave)
{
    QWidget window;
    window.resize(320, 200);
    window.setStyleSheet("background: #3A7BD5;");
    window.show();
    QApplication::processEvents();
    const QPixmap grabbed = window.grab();

    struct Case { const char* what; bool saveImage; QString imagePath; int format; int result; bool signalled; };
    const Case cases[] = {
        {"nothing saved", false, "101_t.jpg", 1, QScreenShot::kCaptured, true},
        {"saved in the store", true, "C:\\HVCapture.jpg", 1, QScreenShot::kCaptured, true},
        {"a format nothing writes", true, "101_t.xyz", 9, QScreenShot::kSaveFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QScreenShot shot;
        st_screen_shot_config config;
        config.saveImage = c.saveImage;
        config.saveThumbnail = c.saveImage;
        config.imagePath = c.imagePath;
        config.thumbnailPath = "101_t_thumbnail.jpg";
        config.imageFormat = c.format;
        shot.setConfig(config);
        QSignalSpy told(&shot, &QScreenShot::signal_CaptureResult);
        EXPECT_EQ(shot.finishCapture(grabbed), c.result);
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.first().first().toBool(), c.signalled);
        EXPECT_EQ(shot.thumbnailPixmap().size(), QSize(128, 80));
        EXPECT_EQ(shot.capturedPixmap().size(), grabbed.size());
        const QString written = shot.config().imagePath;
        if (c.saveImage && c.signalled) {
            EXPECT_TRUE(CaptureStore::contains(written)) << written.toStdString();
            EXPECT_EQ(QImage(written).size(), grabbed.size());
            EXPECT_TRUE(CaptureStore::contains(shot.config().thumbnailPath));
            CaptureStore::remove(written);
            CaptureStore::remove(shot.config().thumbnailPath);
            EXPECT_FALSE(QFile::exists(written));
        } else if (c.saveImage) {
            EXPECT_TRUE(written.isEmpty()) << "no file is claimed";
            EXPECT_TRUE(shot.config().thumbnailPath.isEmpty()) << "nor the thumbnail written before";
        }
        shot.done(0);
    }
    EXPECT_TRUE(QDir(kit->folder() + "/data/capture/" + CaptureStore::currentMember()).entryList(QDir::Files).isEmpty())
        << "nothing is left in the store";
}

TEST_F(ChatPopupTest, CaptureOverlayEndsByItsRules)
{
    EXPECT_EQ(QScreenShot::selection({300, 200}, {100, 50}), QRect(100, 50, 200, 150)) << "either way the drag goes";
    struct Case { const char* what; QPoint from; QPoint to; int result; };
    const Case cases[] = {{"49 x 50", {10, 10}, {59, 60}, QScreenShot::kTooSmall},
                          {"50 x 49 backwards", {60, 60}, {10, 11}, QScreenShot::kTooSmall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QScreenShot shot;
        QTest::mousePress(&shot, Qt::LeftButton, {}, c.from);
        QTest::mouseRelease(&shot, Qt::LeftButton, {}, c.to);
        EXPECT_EQ(shot.result(), c.result);
    }
    QScreenShot right;
    right.setResult(5);
    QTest::mousePress(&right, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(right.result(), QScreenShot::kCancelled);
    QScreenShot keys;
    keys.setResult(5);
    QTest::keyClick(&keys, Qt::Key_A);
    EXPECT_EQ(keys.result(), 5) << "other keys are swallowed";
    QTest::keyClick(&keys, Qt::Key_Escape);
    EXPECT_EQ(keys.result(), QScreenShot::kCancelled);
}

TEST_F(ChatPopupTest, ClosingAllPopupsCancelsACaptureAndSendsNothing)
{
    // The messenger closes its popups when it ends: a capture must not read as too small
    // (the window would capture again) and a preview must not read as SEND.
    const QPixmap picture = scene({200, 100});
    int captured = 5;
    int previewed = 5;
    QTimer::singleShot(100, [] { PopUpManager::Instance()->closeAllPopUps(); });
    {
        QScreenShot shot;
        captured = shot.exec();
    }
    QTimer::singleShot(100, [] { PopUpManager::Instance()->closeAllPopUps(); });
    {
        QScreenShotPreviewDlg preview;
        preview.setImageInfo(PreviewImageInfo("Mina", 0, &picture, "jpg"));
        previewed = preview.exec();
    }
    EXPECT_EQ(captured, QScreenShot::kCancelled);
    EXPECT_EQ(previewed, QScreenShotPreviewDlg::kClosed);
}

TEST_F(ChatPopupTest, PreviewSendsOrSavesAndTellsAFailedSave)
{
    const QPixmap picture = scene({640, 360});
    QScreenShotPreviewDlg send;
    send.setImageInfo(PreviewImageInfo("Mina", 0, &picture, "jpg"));
    quarn::test::keepShot(send, "chat-capture-preview");
    EXPECT_EQ(send.mainButton()->text(), "SEND");
    EXPECT_FALSE(send.findChild<QPushButton*>("pbScaleUp")->isVisible()) << "send mode has no zoom";
    EXPECT_FALSE(send.findChild<QPushButton*>("pbOrigin")->isVisible());
    EXPECT_GE(send.width(), QScreenShotPreviewDlg::kMinWidth);
    send.setResult(5);
    QTest::keyClick(&send, Qt::Key_Return);
    EXPECT_EQ(send.result(), 5) << "Return fires nothing";
    QTest::mouseClick(send.mainButton(), Qt::LeftButton);
    EXPECT_EQ(send.result(), QScreenShotPreviewDlg::kSend);

    QScreenShotPreviewDlg viewer;
    viewer.resize(700, 520);
    viewer.setImageInfo(PreviewImageInfo("Mina", 1, &picture, "png"));
    quarn::test::keepShot(viewer, "chat-image-viewer");
    EXPECT_EQ(viewer.mainButton()->text(), "SAVE");
    EXPECT_TRUE(viewer.findChild<QPushButton*>("pbScaleUp")->isVisible());
    EXPECT_EQ(QScreenShotPreviewDlg::defaultSaveName("/home/m/Documents", QDateTime({2026, 12, 29}, {3, 4, 5}), "jpg"),
              "/home/m/Documents/image_20261229_030405.jpg");

    // A write that fails is told, and the viewer stays open.
    viewer.setResult(5);
    QTimer::singleShot(200, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    EXPECT_FALSE(viewer.saveTo(kit->env().root() + "/no/such/folder/x.png"));
    EXPECT_EQ(viewer.result(), 5);
    const QString path = kit->env().root() + "/saved.png";
    EXPECT_TRUE(viewer.saveTo(path));
    EXPECT_EQ(viewer.result(), QScreenShotPreviewDlg::kSaved);
    EXPECT_EQ(QImage(path).size(), picture.size());

    QScreenShotPreviewDlg closing;
    closing.setImageInfo(PreviewImageInfo("Mina", 1, &picture, "png"));
    closing.show();
    QTest::keyClick(&closing, Qt::Key_Escape);
    EXPECT_EQ(closing.result(), QScreenShotPreviewDlg::kClosed);
}

TEST_F(ChatPopupTest, ImageViewFitsZoomsWithinEightStepsAndDragsWithoutGaps)
{
    QImageScrollArea view(nullptr);
    view.resize(400, 400);
    view.show();
    view.setPixmap(scene({800, 400}));
    view.fitToView();
    EXPECT_EQ(view.imageGeometry(), QRect(0, 100, 400, 200));
    view.fitToView();
    EXPECT_EQ(view.imageGeometry(), QRect(0, 100, 400, 200)) << "a second fit changes nothing";

    view.setPixmap(scene({100, 50}));
    view.zoomIn();
    EXPECT_EQ(view.imageGeometry().size(), QSize(125, 63));
    view.zoomOut();
    EXPECT_EQ(view.imageGeometry().size(), QSize(100, 50));
    for (int i = 0; i < 12; ++i)
        view.zoomOut();
    EXPECT_EQ(view.zoomLevel(), -8);
    view.fitToView();
    for (int i = 0; i < 12; ++i)
        view.zoomIn();
    EXPECT_EQ(view.zoomLevel(), 8);

    // Larger than the view: drags that would open a gap are dropped on their axis.
    const QRect big = view.imageGeometry();
    ASSERT_GT(big.width(), 400);
    view.onImageMove(10, 0);
    EXPECT_EQ(view.imageGeometry().topLeft(), big.topLeft() + QPoint(10, 0));
    view.onImageMove(-big.width(), 0);
    EXPECT_EQ(view.imageGeometry().topLeft(), big.topLeft() + QPoint(10, 0));

    view.setPixmap(scene({100, 50}));
    view.centerImage();
    const QRect small = view.imageGeometry();
    view.onImageMove(5, 5);
    view.onImageMove(-5, -5);
    EXPECT_EQ(view.imageGeometry(), small) << "a picture smaller than the view does not move";
}

} // namespace
